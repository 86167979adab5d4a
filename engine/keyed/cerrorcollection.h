// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "engine/keyed/hivevalue.h"

#include <QString>

#include <cstdint>
#include <stdexcept>
#include <vector>

namespace twh {

// A failure raised by CHive when its RaiseError is set. Source is "CHive." followed by the
// procedure that failed (CHive.Add, CHive.GetIndex, ...).
class HiveError : public std::runtime_error {
public:
    HiveError(std::int32_t number, QString source, QString description);

    std::int32_t number() const { return m_number; }
    const QString& source() const { return m_source; }
    const QString& description() const { return m_description; }
    std::int32_t helpContext() const { return 0; }
    QString helpFile() const { return {}; }

private:
    std::int32_t m_number;
    QString m_source;
    QString m_description;
};

// One recorded failure.
struct ErrorRecord {
    QString Description;
    QString HelpContext;
    QString HelpFile;
    std::int32_t Number = 0;
    QString Source;
};

// The list of failures a CHive records when it is not told to raise them, oldest first.
//
// "The error pending" of the running operation is the HiveError being handled: Add with number
// 0 and IsError() look at the exception of the enclosing catch block, and find none outside one.
//
// Indexes are 0-based. An index that is not numeric (text, empty, Boolean, date, object) reads
// as 0 or empty text and removes nothing; a numeric index is rounded to a whole number. Reading
// a record that does not exist (a numeric index out of range, or no index with no records) is a
// caller error and throws std::out_of_range.
class CErrorCollection {
public:
    void Clear() { m_records.clear(); }
    // Appends a record of the HiveError being handled and returns true; false (nothing
    // appended) when no HiveError is being handled.
    bool IsError();
    // Appends one record. Number 0 takes the number of the HiveError being handled; with none,
    // nothing is appended.
    void Add(std::int32_t lErrNumber = 0, const QString& sSource = {}, const QString& sDescription = {},
             const QString& sHelpContext = {}, const QString& sHelpFile = {});
    // Drops the latest record (none: nothing happens).
    void Remove();
    // Removes the record at Index; later records move down. Out of range or not numeric:
    // nothing happens.
    void Remove(const HiveValue& Index);

    std::int32_t ErrNumber() const;
    std::int32_t ErrNumber(const HiveValue& Index) const;
    QString Description() const;
    QString Description(const HiveValue& Index) const;
    // The help context as a number; a help context that is not a whole number (such as the empty
    // one CHive records) reads as 0.
    std::int32_t HelpContext() const;
    std::int32_t HelpContext(const HiveValue& Index) const;
    QString HelpFile() const;
    QString HelpFile(const HiveValue& Index) const;
    QString Source() const;
    QString Source(const HiveValue& Index) const;

    std::int32_t Count() const { return static_cast<std::int32_t>(m_records.size()); }

private:
    const ErrorRecord& latest() const;
    const ErrorRecord& at(const HiveValue& index) const;

    std::vector<ErrorRecord> m_records;
};

} // namespace twh
