// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "results/folderplan.h"

#include "platform/bytepath.h"
#include "platform/fileops.h"
#include "platform/uniquename.h"

#include <QCoreApplication>

#include <algorithm>
#include <cerrno>
#include <numeric>
#include <set>
#include <sys/stat.h>
#include <unordered_map>

namespace twh {

namespace {

// The components of the rows' groups: the copies of one file are one group, also where a file
// lies below folders of two folder groups and so is a copy of files of both.
class Components {
public:
    std::uint32_t add()
    {
        m_parent.push_back(static_cast<std::uint32_t>(m_parent.size()));
        return m_parent.back();
    }
    std::uint32_t root(std::uint32_t r)
    {
        while (m_parent[r] != r)
            r = m_parent[r] = m_parent[m_parent[r]];
        return r;
    }
    void join(std::uint32_t a, std::uint32_t b) { m_parent[root(a)] = root(b); }

private:
    std::vector<std::uint32_t> m_parent;
};

// A folder with a refused file is refused whole, with that file's reason; its other files are
// then refused for it, which may refuse another folder that shares them (one nested in it).
void refuseWholeFolders(FolderPlan& plan)
{
    for (bool changed = true; changed;) {
        changed = false;
        for (PlannedFolder& folder : plan.folders) {
            if (folder.refusal.isEmpty()) {
                for (const std::size_t i : folder.files) {
                    const PlannedFile& file = plan.files.files[i];
                    if (!file.refusal.isEmpty()) {
                        folder.refusal = QStringLiteral("%1: %2").arg(displayText(file.path), file.refusal);
                        break;
                    }
                }
            }
            if (folder.refusal.isEmpty())
                continue;
            for (const std::size_t i : folder.files) {
                if (plan.files.files[i].refusal.isEmpty()) {
                    plan.files.files[i].refusal = folderRefusedRefusal();
                    changed = true;
                }
            }
        }
    }
}

// The sub-folders of `folder` that hold the files `relative` (paths from it), deepest first.
std::vector<std::string> subFoldersOf(const std::string& folder, const std::vector<std::string>& relative)
{
    std::set<std::string> subs;
    for (const std::string& path : relative)
        for (std::size_t slash = path.find('/'); slash != std::string::npos;
             slash = path.find('/', slash + 1))
            subs.insert(folder + path.substr(0, slash + 1));
    std::vector<std::string> out(subs.begin(), subs.end());
    std::stable_sort(out.begin(), out.end(), [](const std::string& a, const std::string& b) {
        return std::count(a.begin(), a.end(), '/') > std::count(b.begin(), b.end(), '/');
    });
    return out;
}

// Move: makes the folder each folder's files go to, under the destination, and sets every
// file's destination below it. A folder whose new place cannot be made is refused whole. A
// folder inside another moved folder goes with that one, at its place below it.
void makeMoveTargets(FolderPlan& plan, std::vector<std::string>& targets)
{
    std::string destination = plan.files.destination;
    if (destination.empty() || destination.back() != '/')
        destination.push_back('/');
    targets.assign(plan.folders.size(), {});
    const auto enclosing = [&](std::size_t k) {
        for (std::size_t o = 0; o < plan.folders.size(); ++o)
            if (o != k && plan.folders[o].refusal.isEmpty() &&
                plan.folders[k].path.size() > plan.folders[o].path.size() &&
                plan.folders[k].path.starts_with(plan.folders[o].path))
                return o;
        return plan.folders.size();
    };
    std::vector<std::size_t> outer(plan.folders.size());
    for (std::size_t k = 0; k < plan.folders.size(); ++k)
        outer[k] = enclosing(k);
    for (std::size_t k = 0; k < plan.folders.size(); ++k) {
        PlannedFolder& folder = plan.folders[k];
        if (!folder.refusal.isEmpty() || outer[k] < plan.folders.size())
            continue;
        const std::string name = namePart(folder.path.substr(0, folder.path.size() - 1));
        const FreeNameResult placed = placeUnderFreeName(name, [&](const std::string& candidate) {
            return ::mkdir((destination + candidate).c_str(), 0777) == 0 ? 0 : errno;
        });
        if (placed.error != 0) {
            folder.refusal =
                QStringLiteral("%1: %2").arg(displayText(destination + name), errorText(placed.error));
            continue;
        }
        const std::string root = destination + placed.name + '/';
        targets[k] = root;
        for (const std::size_t i : folder.files) {
            PlannedFile& file = plan.files.files[i];
            const std::string below = folderPart(file.path.substr(folder.path.size()));
            file.destination = root + below;
            // The sub-folders of the new place, made as the files need them (mkdir -p).
            for (std::size_t slash = below.find('/'); slash != std::string::npos;
                 slash = below.find('/', slash + 1))
                ::mkdir((root + below.substr(0, slash)).c_str(), 0777);
        }
    }
    // Its files are the outer folder's too, and have their destinations from it.
    for (std::size_t k = 0; k < plan.folders.size(); ++k) {
        std::size_t o = outer[k];
        if (o == plan.folders.size() || !plan.folders[k].refusal.isEmpty())
            continue;
        while (outer[o] < plan.folders.size())
            o = outer[o];
        if (!targets[o].empty())
            targets[k] = targets[o] + plan.folders[k].path.substr(plan.folders[o].path.size());
    }
}

QString pastText(FileOperationKind kind, int n)
{
    if (kind == FileOperationKind::Move)
        return QCoreApplication::translate("twh::FolderPlan", "%n folder(s) moved", nullptr, n);
    return kind == FileOperationKind::DeletePermanently
               ? QCoreApplication::translate("twh::FolderPlan", "%n folder(s) deleted", nullptr, n)
               : QCoreApplication::translate("twh::FolderPlan", "%n folder(s) moved to the Trash", nullptr,
                                             n);
}

} // namespace

QString folderRefusedRefusal()
{
    return QCoreApplication::translate(
        "twh::FolderPlan", "another file of its folder is refused, and a folder goes whole or not at all");
}

QString everyFolderMarkedRefusal()
{
    return QCoreApplication::translate("twh::FolderPlan",
                                       "every folder of its group is marked: one must stay");
}

FolderPlan planFolders(const std::vector<FolderGroup>& groups, const FolderMarks& marks,
                       FileOperationKind kind)
{
    FolderPlan out;
    ResultSet& set = out.set;
    set.method = Method::ByteToByte;
    std::unordered_map<std::string, std::uint32_t> rowOf;
    std::unordered_map<std::string, std::uint32_t> folderOf;
    Components components;
    // Per group, per folder: its files' rows, in the order of the group's files.
    std::vector<std::vector<std::vector<std::uint32_t>>> rowsOf(groups.size());
    for (std::size_t g = 0; g < groups.size(); ++g) {
        const FolderGroup& group = groups[g];
        rowsOf[g].resize(group.folders.size());
        for (std::size_t i = 0; i < group.files.size(); ++i) {
            for (std::size_t f = 0; f < group.folders.size(); ++f) {
                const std::string path = group.folders[f] + group.files[i];
                const auto [it, fresh] = rowOf.try_emplace(path, static_cast<std::uint32_t>(set.rows.size()));
                if (fresh) {
                    const std::string folder = folderPart(path);
                    const auto [at, added] =
                        folderOf.try_emplace(folder, static_cast<std::uint32_t>(set.folders->size()));
                    if (added)
                        set.folders->add(folder);
                    const FileStamp& stamp = group.stamp(f, i);
                    ResultRow row;
                    row.name = namePart(path);
                    row.folder = at->second;
                    row.size = stamp.size;
                    row.mtime = stamp.mtimeSeconds();
                    row.hasTime = true;
                    row.stamp = stamp;
                    row.reference = group.reference[f];
                    set.rows.push_back(std::move(row));
                    components.add();
                }
                rowsOf[g][f].push_back(it->second);
                if (f > 0)
                    components.join(it->second, rowsOf[g][0].back());
            }
        }
    }
    // Group numbers from 1, in the order of the rows.
    std::unordered_map<std::uint32_t, std::uint32_t> numberOf;
    for (std::uint32_t r = 0; r < set.rows.size(); ++r)
        set.rows[r].group =
            numberOf.try_emplace(components.root(r), static_cast<std::uint32_t>(numberOf.size() + 1))
                .first->second;

    std::vector<bool> marked(set.rows.size(), false);
    for (std::size_t g = 0; g < groups.size() && g < marks.size(); ++g)
        for (std::size_t f = 0; f < groups[g].folders.size() && f < marks[g].size(); ++f)
            if (marks[g][f])
                for (const std::uint32_t r : rowsOf[g][f])
                    marked[r] = true;
    out.files = makePlan(set, kind, marked, {});
    std::unordered_map<std::uint32_t, std::size_t> fileOfRow;
    for (std::size_t k = 0; k < out.files.files.size(); ++k)
        fileOfRow[out.files.files[k].row] = k;

    for (std::size_t g = 0; g < groups.size() && g < marks.size(); ++g) {
        const FolderGroup& group = groups[g];
        const std::size_t count = group.folders.size();
        const bool all = marks[g].size() >= count &&
                         std::all_of(marks[g].begin(), marks[g].begin() + static_cast<std::ptrdiff_t>(count),
                                     [](bool m) { return m; });
        for (std::size_t f = 0; f < count && f < marks[g].size(); ++f) {
            if (!marks[g][f])
                continue;
            PlannedFolder folder{g, f, group.folders[f], {}, {}};
            for (const std::uint32_t r : rowsOf[g][f])
                folder.files.push_back(fileOfRow.at(r));
            if (all)
                folder.refusal = everyFolderMarkedRefusal();
            else if (group.reference[f])
                folder.refusal = referenceRefusal();
            out.folders.push_back(std::move(folder));
        }
    }
    refuseWholeFolders(out);
    return out;
}

FolderRuleMarks marksFoldersByRules(const std::vector<FolderGroup>& groups, const KeepRules& rules)
{
    ResultSet set;
    std::unordered_map<std::string, std::uint32_t> folderOf;
    std::vector<std::pair<std::size_t, std::size_t>> placeOf; // per row: group, folder
    for (std::size_t g = 0; g < groups.size(); ++g) {
        const FolderGroup& group = groups[g];
        for (std::size_t f = 0; f < group.folders.size(); ++f) {
            // The folder as a row: its name, the folder it is in, its newest file's time.
            const std::string path = group.folders[f].substr(0, group.folders[f].size() - 1);
            const std::string parent = folderPart(path);
            const auto [at, added] =
                folderOf.try_emplace(parent, static_cast<std::uint32_t>(set.folders->size()));
            if (added)
                set.folders->add(parent);
            ResultRow row;
            row.name = namePart(path);
            row.folder = at->second;
            row.size = group.bytes;
            std::int64_t newest = 0;
            for (std::size_t i = 0; i < group.files.size(); ++i)
                newest = std::max(newest, group.stamp(f, i).mtimeNs);
            row.mtime = newest / 1000000000;
            row.hasTime = true;
            row.group = static_cast<std::uint32_t>(g + 1);
            row.reference = group.reference[f];
            set.rows.push_back(std::move(row));
            placeOf.emplace_back(g, f);
        }
    }
    const RuleMarks rowMarks = marksByRules(set, rules, {});
    FolderRuleMarks out;
    out.marks.resize(groups.size());
    for (std::size_t g = 0; g < groups.size(); ++g)
        out.marks[g].assign(groups[g].folders.size(), false);
    for (std::size_t r = 0; r < set.rows.size(); ++r)
        if (rowMarks.marked[r])
            out.marks[placeOf[r].first][placeOf[r].second] = true;
    for (const std::uint32_t r : rowMarks.undecided)
        out.undecided.push_back(placeOf[r].first);
    return out;
}

FolderReport executeFolderPlan(FolderPlan& plan, ScanHost& host, Trash& trash, PlanRun run)
{
    FolderReport report;
    // Every check the act makes, first for all files: a folder goes only when all of its can.
    const FileOperationReport check = executePlan(plan.files, host, trash, PlanRun::CheckOnly);
    if (check.cancelled) {
        report.files = check;
        report.cancelled = true;
        return report;
    }
    for (std::size_t k = 0; k < check.failed.size(); ++k)
        if (PlannedFile& file = plan.files.files[check.refused[k]]; file.refusal.isEmpty())
            file.refusal = check.failed[k].reason;
    refuseWholeFolders(plan);
    for (const PlannedFolder& folder : plan.folders)
        if (!folder.refusal.isEmpty())
            report.refused.push_back(FailedStep{folder.path, folder.refusal});

    if (run == PlanRun::CheckOnly) {
        for (std::size_t i = 0; i < plan.files.files.size(); ++i) {
            const PlannedFile& file = plan.files.files[i];
            if (file.refusal.isEmpty()) {
                ++report.files.done;
            } else {
                report.files.failed.push_back(FailedStep{file.path, file.refusal});
                report.files.refused.push_back(i);
            }
        }
        report.files.warnings = check.warnings;
        for (const PlannedFolder& folder : plan.folders)
            if (folder.refusal.isEmpty())
                report.removed.push_back(folder.path);
        return report;
    }

    std::vector<std::string> targets;
    if (plan.files.kind == FileOperationKind::Move) {
        makeMoveTargets(plan, targets);
        refuseWholeFolders(plan);
        for (const PlannedFolder& folder : plan.folders)
            if (!folder.refusal.isEmpty() &&
                std::none_of(report.refused.begin(), report.refused.end(),
                             [&](const FailedStep& step) { return step.path == folder.path; }))
                report.refused.push_back(FailedStep{folder.path, folder.refusal});
    }
    report.files = executePlan(plan.files, host, trash, PlanRun::Act);
    report.cancelled = report.files.cancelled;
    for (std::size_t k = 0; k < plan.folders.size(); ++k) {
        const PlannedFolder& folder = plan.folders[k];
        if (!folder.refusal.isEmpty())
            continue;
        std::vector<std::string> relative;
        for (const std::size_t i : folder.files)
            relative.push_back(plan.files.files[i].path.substr(folder.path.size()));
        // rmdir removes only an empty folder: what the search did not see keeps its folder.
        for (const std::string& sub : subFoldersOf(folder.path, relative))
            removeEmptyFolder(sub);
        const int error = removeEmptyFolder(folder.path);
        if (error == 0 || error == ENOENT) {
            report.removed.push_back(folder.path);
            if (!targets.empty())
                report.movedTo.push_back(targets[k]);
        } else if (error == ENOTEMPTY || error == EEXIST)
            report.left.push_back(FailedStep{
                folder.path,
                QCoreApplication::translate(
                    "twh::FolderPlan", "it still holds files or folders, which the search did not include "
                                       "or which could not go")});
        else
            report.left.push_back(FailedStep{folder.path, errorText(error)});
    }
    return report;
}

QString folderReportTitle(const FolderPlan& plan, const FolderReport& report)
{
    const int refused = static_cast<int>(report.refused.size());
    const int left = static_cast<int>(report.left.size());
    QString title = pastText(plan.files.kind, static_cast<int>(report.removed.size()));
    if (refused > 0)
        title += QCoreApplication::translate("twh::FolderPlan", ", %n refused", nullptr, refused);
    if (left > 0)
        title += QCoreApplication::translate("twh::FolderPlan", ", %n left", nullptr, left);
    return title;
}

QString folderReportText(const FolderPlan& plan, const FolderReport& report)
{
    QStringList lines;
    const auto list = [&](const QString& heading, const std::vector<FailedStep>& steps) {
        if (steps.empty())
            return;
        if (!lines.isEmpty())
            lines << QString();
        lines << heading;
        for (const FailedStep& step : steps)
            lines << QStringLiteral("%1: %2").arg(displayText(step.path), step.reason);
    };
    const int refused = static_cast<int>(report.refused.size());
    const int left = static_cast<int>(report.left.size());
    list(QCoreApplication::translate("twh::FolderPlan",
                                     "%n folder(s) refused; nothing in them was touched:", nullptr, refused),
         report.refused);
    list(QCoreApplication::translate("twh::FolderPlan", "%n folder(s) stayed:", nullptr, left), report.left);
    // What failed at the step itself, in the folders that were not refused.
    std::vector<FailedStep> failed;
    std::set<std::size_t> refusedBefore;
    for (std::size_t i = 0; i < plan.files.files.size(); ++i)
        if (!plan.files.files[i].refusal.isEmpty())
            refusedBefore.insert(i);
    for (std::size_t k = 0; k < report.files.failed.size(); ++k)
        if (!refusedBefore.count(report.files.refused[k]))
            failed.push_back(report.files.failed[k]);
    const int notGone = static_cast<int>(failed.size());
    list(QCoreApplication::translate("twh::FolderPlan", "%n file(s) could not go:", nullptr, notGone),
         failed);
    if (report.cancelled)
        lines << QString()
              << QCoreApplication::translate("twh::FolderPlan",
                                             "Cancelled: the files not reached yet are where they were.");
    return lines.join(QLatin1Char('\n'));
}

} // namespace twh
