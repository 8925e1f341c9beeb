#pragma once

#include "settings.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>
#include <array>
#include <tuple>
#include <type_traits>

/** The city suffixes and the daylight-saving state of the world clock. */
struct WorldClockState
{
    std::array<QString, 6> citySuffix;
    std::array<int, 6> cityDstActive{};
    QDate euDstStart, euDstEnd, naDstStart, naDstEnd;
    /** The span of instants in which cityDstActive holds: from the last switch to the next. */
    QDateTime dstDecidedFrom, dstDecidedUntil;

    bool operator==(const WorldClockState &) const = default;
};

namespace SettingsFields {
template <typename M> struct Member;
template <typename T, typename C> struct Member<T C::*>
{
    using Owner = C;
    using Type = T;
};
/** The type a field holds: Value, qint16, QString, std::array<Value, 3>, ... */
template <auto Field> using Type = typename Member<decltype(Field)>::Type;
/** The type of one element of an array field. */
template <auto Field> using Element = typename Type<Field>::value_type;
template <typename T> struct SlotOf
{
    using Type = T;
};
template <typename T, size_t N> struct SlotOf<std::array<T, N>>
{
    using Type = T;
};
/** What one write of a field holds: an element of an array field, else the field's value. */
template <auto Field> using Slot = typename SlotOf<Type<Field>>::Type;
} // namespace SettingsFields

/**
 * The one home of the stored settings and the world clock's state. Windows read them through
 * values() and world(); every change goes through set(), which tells the listeners only when the
 * value really changed, so a window that follows a field redraws once per change.
 *
 *     model.set<&Settings::rowCity>(row, Value(city));
 *     model.follow<&Settings::rowCity, &Settings::rowFormat>(this, [this](int row) { ... });
 */
class SettingsModel final : public QObject
{
    Q_OBJECT
public:
    /** Names one field of Settings or WorldClockState in the change signal. */
    using FieldKey = quintptr;

    explicit SettingsModel(QObject *parent = nullptr) : QObject(parent) {}

    const Settings &values() const { return m_settings; }
    const WorldClockState &world() const { return m_world; }

    /** The key of a field, as changed() carries it. */
    template <auto Field> static FieldKey key()
    {
        // One tag per field: its address tells the fields apart.
        static const char tag = 0;
        return reinterpret_cast<FieldKey>(&tag);
    }

    /** Writes a field that holds one value. */
    template <auto Field> void set(const SettingsFields::Type<Field> &value)
    {
        auto &slot = record<Field>().*Field;
        if (slot == value)
            return;
        slot = value;
        emit changed(key<Field>(), -1);
    }

    /** Writes element index of an array field. */
    template <auto Field> void set(int index, const SettingsFields::Element<Field> &value)
    {
        auto &array = record<Field>().*Field;
        if (index < 0 || size_t(index) >= array.size())
            return;
        auto &slot = array[size_t(index)];
        if (slot == value)
            return;
        slot = value;
        emit changed(key<Field>(), index);
    }

    /**
     * Writes every element of an array field as one change (index -1): a page's choice that is
     * both the stored wish and the state now (todaysWordShow, memoShow).
     */
    template <auto Field> void setEach(const SettingsFields::Element<Field> &value)
    {
        auto &array = record<Field>().*Field;
        bool differs = false;
        for (auto &slot : array) {
            differs = differs || !(slot == value);
            slot = value;
        }
        if (differs)
            emit changed(key<Field>(), -1);
    }

    /**
     * Writes element index of several array fields, or several fields of one value with index
     * -1, as one change (a font: name, size, bold, italic): a listener of any of them runs once.
     * Returns whether any changed.
     */
    template <auto... Fields>
    bool setTogether(int index, const SettingsFields::Slot<Fields> &...values)
    {
        QList<FieldKey> keys;
        (writeElement<Fields>(index, values, keys), ...);
        if (keys.size() == 1)
            emit changed(keys.front(), index);
        else if (!keys.isEmpty())
            emit changedTogether(keys, index);
        return !keys.isEmpty();
    }

    /**
     * Tells the listeners of a field of one value again, though it did not change: what they
     * applied may be lost (the window manager dropped always-on-top and the user chose it once
     * more), or a window made after the value was written has yet to lay itself out by it.
     */
    template <auto Field> void tellAgain() { emit changed(key<Field>(), -1); }

    /** Copies Fields from an edited copy of the record, telling each element that changed. */
    template <auto... Fields, typename Record> void assign(const Record &from)
    {
        (assignOne<Fields>(from), ...);
    }

    /**
     * Runs act(index) whenever one of Fields changes (index -1 for a field of one value). A whole
     * record put in place (the file read at start-up) is not followed: windows read it when they
     * lay themselves out.
     */
    template <auto... Fields, typename Act> void follow(QObject *receiver, Act act)
    {
        connect(this, &SettingsModel::changed, receiver, [act](FieldKey field, int index) {
            // The false seed keeps a single field from reading as a parenthesised comparison.
            if ((false || ... || (field == key<Fields>())))
                act(index);
        });
        connect(this, &SettingsModel::changedTogether, receiver,
                [act](const QList<FieldKey> &fields, int index) {
                    for (FieldKey field : fields) {
                        if ((false || ... || (field == key<Fields>()))) {
                            act(index);
                            return;
                        }
                    }
                });
    }

    /** Puts a whole record in place (the file was read, or a test starts from one). */
    void replace(const Settings &settings);
    /** Writes every field of the world clock's state, telling each that changed. */
    void replaceWorld(const WorldClockState &world);

signals:
    /** field changed; index is the array element, or -1 for a field of one value. */
    void changed(SettingsModel::FieldKey field, int index);
    /** Several fields changed as one (setTogether), each at index. */
    void changedTogether(const QList<SettingsModel::FieldKey> &fields, int index);
    /** Every field may have changed. */
    void replaced();

private:
    template <auto Field> auto &record()
    {
        using Owner = typename SettingsFields::Member<decltype(Field)>::Owner;
        if constexpr (std::is_same_v<Owner, Settings>)
            return m_settings;
        else
            return m_world;
    }

    template <auto Field>
    void writeElement(int index, const SettingsFields::Slot<Field> &value, QList<FieldKey> &keys)
    {
        auto &field = record<Field>().*Field;
        SettingsFields::Slot<Field> *slot = nullptr;
        if constexpr (std::is_same_v<SettingsFields::Slot<Field>, SettingsFields::Type<Field>>) {
            slot = &field;
        } else {
            if (index < 0 || size_t(index) >= field.size())
                return;
            slot = &field[size_t(index)];
        }
        if (*slot == value)
            return;
        *slot = value;
        keys.append(key<Field>());
    }

    template <auto Field, typename Record> void assignOne(const Record &from)
    {
        const auto &value = from.*Field;
        if constexpr (requires { std::tuple_size<std::remove_cvref_t<decltype(value)>>::value; }) {
            for (size_t i = 0; i < value.size(); ++i)
                set<Field>(int(i), value[i]);
        } else {
            set<Field>(value);
        }
    }

    Settings m_settings;
    WorldClockState m_world;
};
