// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "results/fileplan.h"

#include "platform/fileops.h"
#include "platform/trash.h"
#include "results/liverows.h"

#include <QCoreApplication>

namespace twh {

namespace {

QString noGroupRefusal()
{
    return QCoreApplication::translate("twh::FileOperations", "no kept copy to link to");
}

// A plan line: the action word padded to one width, so that the paths line up.
std::string planLine(std::string word, const std::string& path)
{
    word.resize(std::max<std::size_t>(word.size(), 6), ' ');
    return word + ' ' + path + '\n';
}

} // namespace

bool removesFiles(FileOperationKind kind)
{
    return kind == FileOperationKind::Move || kind == FileOperationKind::Trash ||
           kind == FileOperationKind::DeletePermanently;
}

bool needsKeptCopy(FileOperationKind kind)
{
    return kind != FileOperationKind::Copy;
}

bool replacesFiles(FileOperationKind kind)
{
    return kind == FileOperationKind::HardLink || kind == FileOperationKind::Clone;
}

GroupContent groupContent(Method method)
{
    switch (method) {
    case Method::Crc32:
        return GroupContent::SameCrc;
    case Method::SameName:
        return GroupContent::NotCopies;
    case Method::ByteToByte:
    case Method::ZeroSize:
        break;
    }
    return GroupContent::SameBytes;
}

QString referenceRefusal()
{
    return QCoreApplication::translate("twh::FileOperations",
                                       "it is in a reference location, which is never changed");
}

QString notACopyRefusal()
{
    return QCoreApplication::translate("twh::FileOperations", "not a copy of the kept file");
}

QString alreadyLinkedRefusal()
{
    return QCoreApplication::translate("twh::FileOperations",
                                       "already the same file as its kept copy; nothing to do");
}

QString openForWritingRefusal()
{
    return QCoreApplication::translate("twh::FileOperations", "open for writing by another program");
}

QString writerUncheckedWarning(int error)
{
    return QCoreApplication::translate("twh::FileOperations",
                                       "could not check whether another program has it open for writing (%1)")
        .arg(errorText(error));
}

QString referenceLinkRefusal()
{
    return QCoreApplication::translate(
        "twh::FileOperations",
        "its kept copies are in a reference location, and a hard link would tie it to them");
}

QString keptInTrashRefusal()
{
    return QCoreApplication::translate("twh::FileOperations",
                                       "its kept copies are in the Trash, which may be emptied");
}

PlanFacts::PlanFacts(const FileOperationPlan& plan) : m_plan(plan)
{
    const std::string homeTrash = Trash(Trash::defaultDataHome()).homeTrash();
    for (const auto& [group, kept] : plan.kept) {
        auto& identities = m_kept[group];
        for (const SeenFile& file : kept) {
            if (file.seen.known())
                identities.insert(file.seen.identity);
            if (!file.reference)
                m_keptOutsideReference.insert(group);
            if (!Trash::isInsideTrash(file.path, homeTrash))
                m_keptOutsideTrash.insert(group);
        }
    }
}

bool PlanFacts::keptOnlyInTrash(std::uint32_t group) const
{
    return m_kept.count(group) != 0 && m_keptOutsideTrash.count(group) == 0;
}

bool PlanFacts::keptOnlyInReference(std::uint32_t group) const
{
    return m_kept.count(group) != 0 && m_keptOutsideReference.count(group) == 0;
}

bool PlanFacts::isKeptFile(std::uint32_t group, const FileIdentity& identity) const
{
    const auto it = m_kept.find(group);
    return it != m_kept.end() && it->second.count(identity) != 0;
}

const std::vector<PlanCheck>& planChecks()
{
    static const std::vector<PlanCheck> checks = {
        [](const PlanFacts&, const PlannedFile& file) {
            return file.reference ? referenceRefusal() : QString();
        },
        // The zero-size listing has no kept copies to link to.
        [](const PlanFacts& facts, const PlannedFile& file) {
            return replacesFiles(facts.plan().kind) && file.group == 0 ? noGroupRefusal() : QString();
        },
        // Files that share only a name: a link would put other bytes in the file's place.
        [](const PlanFacts& facts, const PlannedFile&) {
            return replacesFiles(facts.plan().kind) && facts.plan().content == GroupContent::NotCopies
                       ? notACopyRefusal()
                       : QString();
        },
        // A hard link to a reference file would make an edit of the linked path an edit of the
        // reference (a backup); a clone shares no later edits.
        [](const PlanFacts& facts, const PlannedFile& file) {
            return facts.plan().kind == FileOperationKind::HardLink && file.group != 0 &&
                           facts.keptOnlyInReference(file.group)
                       ? referenceLinkRefusal()
                       : QString();
        },
        // Another name of a kept file: removing it frees nothing, and a link makes nothing new.
        [](const PlanFacts& facts, const PlannedFile& file) {
            if (!needsKeptCopy(facts.plan().kind) || file.group == 0 || !file.seen.known() ||
                !facts.isKeptFile(file.group, file.seen.identity))
                return QString();
            return replacesFiles(facts.plan().kind) ? alreadyLinkedRefusal() : sameFileRefusal();
        },
        // A file in a trash is gone once the trash is emptied: it vouches for no removal (a link
        // keeps the bytes whatever becomes of the trash).
        [](const PlanFacts& facts, const PlannedFile& file) {
            return removesFiles(facts.plan().kind) && file.group != 0 && facts.keptOnlyInTrash(file.group)
                       ? keptInTrashRefusal()
                       : QString();
        },
    };
    return checks;
}

FileOperationPlan makePlan(const ResultSet& set, FileOperationKind kind, const std::vector<bool>& marked,
                           const std::vector<bool>& gone, std::span<const std::uint32_t> order)
{
    FileOperationPlan plan;
    plan.kind = kind;
    plan.content = set.similarPictures ? GroupContent::NotCopies : groupContent(set.method);
    plan.similarPictures = set.similarPictures;
    const std::size_t rows = order.empty() ? set.rows.size() : order.size();
    const auto rowAt = [&](std::size_t p) {
        return order.empty() ? static_cast<std::uint32_t>(p) : order[p];
    };
    const auto isGone = [&](std::uint32_t r) { return r < gone.size() && gone[r]; };
    for (std::size_t p = 0; p < rows; ++p) {
        const std::uint32_t r = rowAt(p);
        if (r < marked.size() && marked[r] && !isGone(r)) {
            const ResultRow& row = set.rows[r];
            plan.files.push_back(PlannedFile{
                set.fullPath(row), row.stamp, inGroup(row) ? row.group : 0u, r, row.reference, {}});
        }
    }
    if (needsKeptCopy(kind)) {
        std::unordered_set<std::uint32_t> planned;
        for (const PlannedFile& file : plan.files)
            if (file.group != 0)
                planned.insert(file.group);
        for (std::size_t p = 0; p < rows; ++p) {
            const std::uint32_t r = rowAt(p);
            const ResultRow& row = set.rows[r];
            if ((r < marked.size() && marked[r]) || isGone(r) || !inGroup(row) || !planned.count(row.group))
                continue;
            plan.kept[row.group].push_back(SeenFile{set.fullPath(row), row.stamp, r, row.reference});
        }
    }
    const PlanFacts facts(plan);
    for (PlannedFile& file : plan.files) {
        for (const PlanCheck& check : planChecks()) {
            file.refusal = check(facts, file);
            if (!file.refusal.isEmpty())
                break;
        }
    }
    return plan;
}

RulePlan planByRules(const ResultSet& set, FileOperationKind kind, const KeepRules& rules)
{
    const std::vector<bool> live = liveRows(set);
    RuleMarks marks = marksByRules(set, rules, live);
    // A row whose file is gone is neither acted on nor kept.
    std::vector<bool> gone(live.size());
    for (std::size_t r = 0; r < live.size(); ++r)
        gone[r] = !live[r];
    return RulePlan{makePlan(set, kind, marks.marked, gone), std::move(marks.undecided)};
}

std::set<std::uint32_t> groupsWithoutKeptCopy(const FileOperationPlan& plan)
{
    std::set<std::uint32_t> groups;
    for (const PlannedFile& file : plan.files)
        if (file.group != 0 && file.refusal.isEmpty() && !plan.kept.count(file.group))
            groups.insert(file.group);
    return groups;
}

std::string actionWord(FileOperationKind kind)
{
    switch (kind) {
    case FileOperationKind::Copy:
        return "copy";
    case FileOperationKind::Move:
        return "move";
    case FileOperationKind::Trash:
        return "trash";
    case FileOperationKind::DeletePermanently:
        return "delete";
    case FileOperationKind::HardLink:
        return "link";
    case FileOperationKind::Clone:
        return "clone";
    }
    return "act";
}

std::string planText(const FileOperationPlan& plan, const std::map<std::size_t, QString>& refusals)
{
    // The files of each group, in the order the groups first appear among the planned files.
    std::vector<std::uint32_t> groups;
    std::unordered_map<std::uint32_t, std::vector<std::size_t>> filesOf;
    for (std::size_t i = 0; i < plan.files.size(); ++i) {
        auto& files = filesOf[plan.files[i].group];
        if (files.empty())
            groups.push_back(plan.files[i].group);
        files.push_back(i);
    }
    std::string text;
    for (const std::uint32_t group : groups) {
        if (const auto kept = plan.kept.find(group); kept != plan.kept.end() && group != 0)
            for (const SeenFile& file : kept->second)
                text += planLine("keep", file.path);
        for (const std::size_t i : filesOf[group]) {
            const PlannedFile& file = plan.files[i];
            QString reason = file.refusal;
            if (const auto it = refusals.find(i); reason.isEmpty() && it != refusals.end())
                reason = it->second;
            if (reason.isEmpty()) {
                text += planLine(actionWord(plan.kind), file.path);
            } else {
                text += planLine("refuse", file.path);
                text.back() = ':';
                text += ' ' + reason.toStdString() + '\n';
            }
        }
    }
    return text;
}

} // namespace twh
