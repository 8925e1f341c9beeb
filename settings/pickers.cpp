/*
 * Wraps the platform's font and colour dialogs, and moves an item's font between the settings and
 * a FontChoice. pickFont and pickColor change their argument only when the dialog returns a
 * choice, and return false on cancel. storeItemFont writes all four font fields together, with
 * true stored as -1.
 */
#include "pickers.h"

#include "bgrcolour.h"
#include "settingsmodel.h"
#include "value.h"

#include <cmath>

double roundPointsHalfEven(double points)
{
    if (!std::isfinite(points))
        return points;
    const double down = std::floor(points);
    const double rest = points - down;
    if (rest > 0.5)
        return down + 1;
    if (rest < 0.5)
        return down;
    // A tie goes to the even neighbour: 2.5 gives 2 and 3.5 gives 4, while 9.4 gives 9 and 9.6
    // gives 10.
    return std::fmod(down, 2.0) == 0 ? down : down + 1;
}

bool pickFont(Platform &platform, FontChoice &picked)
{
    const std::optional<FontChoice> chosen = platform.fontDialog(picked);
    if (!chosen)
        return false;
    picked.name = chosen->name;
    // A size the dialog could not give keeps the old one.
    if (std::isfinite(chosen->size) && chosen->size > 0)
        picked.size = roundPointsHalfEven(chosen->size);
    picked.bold = chosen->bold;
    picked.italic = chosen->italic;
    return true;
}

bool pickColor(Platform &platform, QString &pickedColor)
{
    const std::optional<quint32> chosen =
        platform.colourDialog(Bgr::fromStored(leadingNumber(pickedColor)));
    if (!chosen)
        return false;
    // Only the low 24 bits, the colour bytes, are kept, written as a decimal string.
    pickedColor = QString::number(*chosen & 0xFFFFFFu);
    return true;
}

FontChoice itemFont(const Settings &settings, int item)
{
    const auto i = size_t(item);
    return FontChoice{settings.itemFontName[i].toText(), settings.itemFontSize[i].toNumber(),
                      settings.itemFontBold[i].toNumber() != 0,
                      settings.itemFontItalic[i].toNumber() != 0};
}

void storeItemFont(SettingsModel &settings, int item, const FontChoice &font)
{
    settings.setTogether<&Settings::itemFontName, &Settings::itemFontSize, &Settings::itemFontBold,
                         &Settings::itemFontItalic>(item, Value(font.name), Value(font.size),
                                                    Value(font.bold ? -1 : 0),
                                                    Value(font.italic ? -1 : 0));
}
