// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "engine/keyed/cerrorcollection.h"

#include <exception>
#include <optional>

namespace twh {

namespace {

// A record of the HiveError being handled by the enclosing catch block, if any.
std::optional<ErrorRecord> handledHiveError()
{
    const std::exception_ptr current = std::current_exception();
    if (!current)
        return std::nullopt;
    try {
        std::rethrow_exception(current);
    } catch (const HiveError& e) {
        if (e.number() == 0)
            return std::nullopt;
        return ErrorRecord{e.description(), QString::number(e.helpContext()), e.helpFile(), e.number(),
                           e.source()};
    } catch (...) {
        return std::nullopt;
    }
}

} // namespace

HiveError::HiveError(std::int32_t number, QString source, QString description)
    : std::runtime_error((source + QStringLiteral(": ") + description).toStdString()), m_number(number),
      m_source(std::move(source)), m_description(std::move(description))
{
}

bool CErrorCollection::IsError()
{
    std::optional<ErrorRecord> pending = handledHiveError();
    if (!pending)
        return false;
    m_records.push_back(std::move(*pending));
    return true;
}

void CErrorCollection::Add(std::int32_t lErrNumber, const QString& sSource, const QString& sDescription,
                           const QString& sHelpContext, const QString& sHelpFile)
{
    if (lErrNumber == 0) {
        const std::optional<ErrorRecord> pending = handledHiveError();
        if (!pending)
            return;
        lErrNumber = pending->Number;
    }
    m_records.push_back(ErrorRecord{sDescription, sHelpContext, sHelpFile, lErrNumber, sSource});
}

void CErrorCollection::Remove()
{
    if (!m_records.empty())
        m_records.pop_back();
}

void CErrorCollection::Remove(const HiveValue& Index)
{
    if (!Index.isNumeric())
        return;
    const std::int32_t i = Index.toInt32();
    if (i >= 0 && i < Count())
        m_records.erase(m_records.begin() + i);
}

const ErrorRecord& CErrorCollection::latest() const
{
    if (m_records.empty())
        throw std::out_of_range("CErrorCollection: no records");
    return m_records.back();
}

const ErrorRecord& CErrorCollection::at(const HiveValue& index) const
{
    const std::int32_t i = index.toInt32();
    if (i < 0 || i >= Count())
        throw std::out_of_range("CErrorCollection: index out of range");
    return m_records[static_cast<std::size_t>(i)];
}

namespace {
std::int32_t helpContextNumber(const QString& text)
{
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    return ok ? v : 0;
}
} // namespace

std::int32_t CErrorCollection::ErrNumber() const
{
    return latest().Number;
}

std::int32_t CErrorCollection::ErrNumber(const HiveValue& Index) const
{
    return Index.isNumeric() ? at(Index).Number : 0;
}

QString CErrorCollection::Description() const
{
    return latest().Description;
}

QString CErrorCollection::Description(const HiveValue& Index) const
{
    return Index.isNumeric() ? at(Index).Description : QString();
}

std::int32_t CErrorCollection::HelpContext() const
{
    return helpContextNumber(latest().HelpContext);
}

std::int32_t CErrorCollection::HelpContext(const HiveValue& Index) const
{
    return Index.isNumeric() ? helpContextNumber(at(Index).HelpContext) : 0;
}

QString CErrorCollection::HelpFile() const
{
    return latest().HelpFile;
}

QString CErrorCollection::HelpFile(const HiveValue& Index) const
{
    return Index.isNumeric() ? at(Index).HelpFile : QString();
}

QString CErrorCollection::Source() const
{
    return latest().Source;
}

QString CErrorCollection::Source(const HiveValue& Index) const
{
    return Index.isNumeric() ? at(Index).Source : QString();
}

} // namespace twh
