// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "engine/keyed/hivevalue.h"

#include <cmath>
#include <functional>
#include <limits>

namespace twh {

namespace {

int rankOf(HiveValue::Type t)
{
    switch (t) {
    case HiveValue::Type::Empty:
        return 0;
    case HiveValue::Type::Text:
        return 2;
    case HiveValue::Type::Object:
        return 3;
    default:
        return 1;
    }
}

int sign(int c)
{
    return (c > 0) - (c < 0);
}

// Same result as a.toLower().compare(b.toLower()), without allocating while both texts are
// ASCII. Up to the first non-ASCII unit the lower-cased texts are the lower-cased units one to
// one, so the first difference found there decides; from a non-ASCII unit on, the full
// lower-casing (which may change lengths) decides.
int compareLowered(const QString& a, const QString& b)
{
    const qsizetype n = std::min(a.size(), b.size());
    const QChar* pa = a.constData();
    const QChar* pb = b.constData();
    for (qsizetype i = 0; i < n; ++i) {
        char16_t ca = pa[i].unicode();
        char16_t cb = pb[i].unicode();
        if (ca >= 0x80 || cb >= 0x80)
            return sign(a.toLower().compare(b.toLower(), Qt::CaseSensitive));
        if (ca >= 'A' && ca <= 'Z')
            ca = static_cast<char16_t>(ca + ('a' - 'A'));
        if (cb >= 'A' && cb <= 'Z')
            cb = static_cast<char16_t>(cb + ('a' - 'A'));
        if (ca != cb)
            return ca < cb ? -1 : 1;
    }
    // One text is a prefix of the other; lower-casing never makes a unit vanish.
    return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
}

int compareNumbers(double a, double b)
{
    const bool na = std::isnan(a);
    const bool nb = std::isnan(b);
    if (na || nb)
        return na == nb ? 0 : (na ? 1 : -1);
    return a < b ? -1 : (a > b ? 1 : 0);
}

} // namespace

HiveValue::HiveValue(const HiveValue& other) = default;
HiveValue::HiveValue(HiveValue&& other) noexcept = default;
HiveValue& HiveValue::operator=(const HiveValue& other) = default;
HiveValue& HiveValue::operator=(HiveValue&& other) noexcept = default;
HiveValue::~HiveValue() = default;

bool HiveValue::isNumeric() const
{
    switch (type()) {
    case Type::Byte:
    case Type::Int16:
    case Type::Int32:
    case Type::Single:
    case Type::Double:
    case Type::Currency:
        return true;
    default:
        return false;
    }
}

const QString& HiveValue::text() const
{
    static const QString none;
    const QString* s = std::get_if<QString>(&m_v);
    return s ? *s : none;
}

std::int32_t HiveValue::position() const
{
    switch (type()) {
    case Type::Byte:
        return std::get<std::uint8_t>(m_v);
    case Type::Int16:
        return std::get<std::int16_t>(m_v);
    case Type::Int32:
        return std::get<std::int32_t>(m_v);
    default:
        return 0;
    }
}

double HiveValue::toDouble() const
{
    switch (type()) {
    case Type::Byte:
    case Type::Int16:
    case Type::Int32:
        return position();
    case Type::Single:
        return std::get<float>(m_v);
    case Type::Double:
        return std::get<double>(m_v);
    case Type::Currency:
        return static_cast<double>(std::get<HiveCurrency>(m_v).tenThousandths) / 10000.0;
    case Type::Date:
        return std::get<HiveDate>(m_v).serial;
    case Type::Boolean:
        return std::get<bool>(m_v) ? -1.0 : 0.0;
    default:
        return 0;
    }
}

std::int32_t HiveValue::toInt32() const
{
    if (isPosition())
        return position();
    const double v = std::nearbyint(toDouble());
    if (std::isnan(v))
        return 0;
    if (v <= std::numeric_limits<std::int32_t>::min())
        return std::numeric_limits<std::int32_t>::min();
    if (v >= std::numeric_limits<std::int32_t>::max())
        return std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(v);
}

std::shared_ptr<QObject> HiveValue::object() const
{
    const auto* o = std::get_if<std::shared_ptr<QObject>>(&m_v);
    return o ? *o : nullptr;
}

QString HiveValue::toText() const
{
    switch (type()) {
    case Type::Empty:
        return {};
    case Type::Text:
        return text();
    case Type::Boolean:
        return std::get<bool>(m_v) ? QStringLiteral("True") : QStringLiteral("False");
    case Type::Object:
        return QStringLiteral("<object>");
    case Type::Byte:
    case Type::Int16:
    case Type::Int32:
        return QString::number(position());
    default:
        return QString::number(toDouble(), 'g', 17);
    }
}

int HiveValue::compareKeys(const HiveValue& a, const HiveValue& b, bool textCompare)
{
    const Type ta = a.type();
    const Type tb = b.type();
    const int ra = rankOf(ta);
    const int rb = rankOf(tb);
    if (ra != rb)
        return ra < rb ? -1 : 1;
    switch (ra) {
    case 0:
        return 0;
    case 2:
        return textCompare ? compareLowered(a.text(), b.text())
                           : sign(a.text().compare(b.text(), Qt::CaseSensitive));
    case 3: {
        const QObject* pa = std::get<std::shared_ptr<QObject>>(a.m_v).get();
        const QObject* pb = std::get<std::shared_ptr<QObject>>(b.m_v).get();
        return std::less<const QObject*>{}(pa, pb) ? -1 : (pa == pb ? 0 : 1);
    }
    default:
        if (ta == Type::Currency && tb == Type::Currency) {
            const auto ca = std::get<HiveCurrency>(a.m_v).tenThousandths;
            const auto cb = std::get<HiveCurrency>(b.m_v).tenThousandths;
            return ca < cb ? -1 : (ca > cb ? 1 : 0);
        }
        return compareNumbers(a.toDouble(), b.toDouble());
    }
}

} // namespace twh
