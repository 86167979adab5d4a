// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>
#include <QString>

#include <concepts>
#include <cstdint>
#include <memory>
#include <variant>

namespace twh {

// Currency: a fixed-point amount in ten-thousandths (four decimal places), 64-bit.
struct HiveCurrency {
    std::int64_t tenThousandths = 0;
    bool operator==(const HiveCurrency&) const = default;
};

// Date: a serial day number (whole days since 30 December 1899, the fraction is the time of day).
struct HiveDate {
    double serial = 0;
    bool operator==(const HiveDate&) const = default;
};

// A dynamically typed value as CHive keeps it for keys and items: empty, text, a number of one
// of several kinds, or a shared object reference. Copying a value that holds an object shares
// the object; every other kind is copied.
//
// Whole numbers of the Byte, Int16 and Int32 kinds are positions wherever CHive takes "a key or
// a position"; every other value is a key. Plain `int` literals therefore make positions:
// HiveValue(2) is position 2, HiveValue(2.5) and HiveValue("2") are keys.
//
// 32 bytes: the variant of a QString (24 bytes) and a tag.
class HiveValue {
public:
    enum class Type { Empty, Text, Byte, Int16, Int32, Single, Double, Currency, Date, Boolean, Object };

    HiveValue() = default;
    // Out of line: GCC 12 sees a "maybe uninitialised" QString in inlined variant moves.
    HiveValue(const HiveValue& other);
    HiveValue(HiveValue&& other) noexcept;
    HiveValue& operator=(const HiveValue& other);
    HiveValue& operator=(HiveValue&& other) noexcept;
    ~HiveValue();
    HiveValue(const QString& text) : m_v(text) {}
    HiveValue(QString&& text) : m_v(std::move(text)) {}
    HiveValue(const char* utf8) : m_v(QString::fromUtf8(utf8)) {}
    HiveValue(std::int32_t value) : m_v(value) {}
    HiveValue(float value) : m_v(value) {}
    HiveValue(double value) : m_v(value) {}
    HiveValue(bool value) : m_v(value) {}
    HiveValue(std::shared_ptr<QObject> object) : m_v(std::move(object)) {}
    template <std::derived_from<QObject> T>
    HiveValue(std::shared_ptr<T> object) : m_v(std::shared_ptr<QObject>(std::move(object)))
    {
    }
    HiveValue(HiveCurrency value) : m_v(value) {}
    HiveValue(HiveDate value) : m_v(value) {}
    // A raw pointer would silently become a Boolean: objects go in as shared references.
    template <class T> HiveValue(T*) = delete;

    static HiveValue byte(std::uint8_t value) { return HiveValue(Tag{}, value); }
    static HiveValue int16(std::int16_t value) { return HiveValue(Tag{}, value); }

    Type type() const { return static_cast<Type>(m_v.index()); }
    bool isEmpty() const { return type() == Type::Empty; }
    bool isText() const { return type() == Type::Text; }
    bool isObject() const { return type() == Type::Object; }
    // Byte, Int16 or Int32: read as a position, never as a key.
    bool isPosition() const
    {
        const Type t = type();
        return t == Type::Byte || t == Type::Int16 || t == Type::Int32;
    }
    // The number kinds (whole, float and currency); Boolean, Date and text are not numeric.
    bool isNumeric() const;

    // The text held, or an empty text for every other kind.
    const QString& text() const;
    // The position held; 0 for every kind that is not a position.
    std::int32_t position() const;
    // The numeric value of a number, currency, date or Boolean (True is -1); 0 otherwise.
    double toDouble() const;
    // A numeric value rounded to the nearest whole number (ties to even) and clamped to 32 bits.
    std::int32_t toInt32() const;
    // The object held, or null.
    std::shared_ptr<QObject> object() const;
    // A readable form for diagnostics: the text, the number, True/False, "" for empty.
    QString toText() const;

    // Same kind and same value (objects: the same object).
    bool operator==(const HiveValue& other) const = default;

    // Key order: < 0, 0 or > 0. Texts compare code unit by code unit; with textCompare both
    // texts are lower-cased first (without allocating for ASCII texts). Numbers of every kind
    // compare by value (currency against currency exactly; NaN after every other number and
    // equal to itself, so the order stays total). Between kinds the order is empty < numbers
    // (also Boolean and date) < text < objects; objects compare by address.
    static int compareKeys(const HiveValue& a, const HiveValue& b, bool textCompare);

private:
    struct Tag {};
    HiveValue(Tag, std::uint8_t value) : m_v(value) {}
    HiveValue(Tag, std::int16_t value) : m_v(value) {}

    // Alternatives in the order of Type.
    std::variant<std::monostate, QString, std::uint8_t, std::int16_t, std::int32_t, float, double,
                 HiveCurrency, HiveDate, bool, std::shared_ptr<QObject>>
        m_v;
};

} // namespace twh
