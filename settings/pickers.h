#pragma once

#include "platform.h"
#include "settingsmodel.h"

#include <QString>

/** A font size in points rounded to a whole number, halves to the even neighbour (10.5 -> 10). */
double roundPointsHalfEven(double points);

/**
 * The font picker: opens the font dialog preset with `picked` and reads the choice back,
 * the size rounded to whole points (halves to even). Cancel leaves all four values.
 * Returns whether the dialog gave a font.
 */
bool pickFont(Platform &platform, FontChoice &picked);
/**
 * The colour picker: `pickedColor` is the decimal text of a 0x00BBGGRR colour, preselected in
 * the dialog and replaced by the chosen one. Cancel leaves it. Returns whether a colour came back.
 */
bool pickColor(Platform &platform, QString &pickedColor);

/** The font of text item 0..4 as the pickers exchange it (bold and italic: any non-zero is on). */
FontChoice itemFont(const Settings &settings, int item);
/** Stores a picked font into text item 0..4 (bold and italic as -1 on, 0 off) as one change. */
void storeItemFont(SettingsModel &settings, int item, const FontChoice &font);

/**
 * Stores a picked colour (decimal text of 0x00BBGGRR) into element index of an array field, or
 * into a field of one value with index -1, when it differs from the stored text: a colour the
 * user picked again keeps its stored form. Returns whether the field changed.
 */
template <auto Field> bool storeColour(SettingsModel &settings, int index, const QString &picked)
{
    const Settings &s = settings.values();
    if constexpr (std::is_same_v<SettingsFields::Type<Field>, QString>) {
        if (picked == s.*Field)
            return false;
        settings.set<Field>(picked);
    } else {
        if (picked == (s.*Field)[size_t(index)].toText())
            return false;
        settings.set<Field>(index, Value(picked));
    }
    return true;
}

/**
 * The colour picker on a stored colour: preset with it; OK stores the choice when it changed
 * (storeColour), Cancel stores nothing. Returns whether the field changed.
 */
template <auto Field>
bool pickStoredColour(Platform &platform, SettingsModel &settings, int index = -1)
{
    const Settings &s = settings.values();
    QString picked;
    if constexpr (std::is_same_v<SettingsFields::Type<Field>, QString>)
        picked = s.*Field;
    else
        picked = (s.*Field)[size_t(index)].toText();
    return pickColor(platform, picked) && storeColour<Field>(settings, index, picked);
}
