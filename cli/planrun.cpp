// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cli/planrun.h"

#include "cli/byteoutput.h"

#include "results/fileoperations.h"
#include "results/folderplan.h"

#include <unistd.h>

#include <cstdio>
#include <set>
#include <string_view>

namespace twh {

namespace {

// "twinhound-cli: PREFIX: PATH: REASON", the path as the file system's bytes.
void printPathLine(std::string_view prefix, const std::string& path, const QString& reason)
{
    writeBytes(stderr, "twinhound-cli: ");
    writeBytes(stderr, prefix);
    writeBytes(stderr, ": ");
    writeBytes(stderr, path);
    writeBytes(stderr, ": " + reason.toStdString() + "\n");
}

void printUndecided(const ResultSet& results, const KeepRules& rules,
                    const std::vector<std::uint32_t>& undecided)
{
    std::string folders;
    for (const KeepChoice& rule : rules)
        if (rule.rule == KeepRule::InsideFolder)
            folders += (folders.empty() ? "" : " or ") + rule.folder;
    for (const std::uint32_t row : undecided)
        printPathLine(
            "warning", results.fullPath(results.rows[row]),
            QString::fromStdString("no file of its group is inside " + folders +
                                   ", and no later --keep rule chooses one: the group is left out"));
}

std::string filesText(std::size_t n)
{
    return n == 1 ? "1 file" : std::to_string(n) + " files";
}

std::string pastText(FileOperationKind kind)
{
    switch (kind) {
    case FileOperationKind::DeletePermanently:
        return "deleted";
    case FileOperationKind::HardLink:
        return "replaced with hard links";
    case FileOperationKind::Clone:
        return "replaced with clones";
    default:
        return "moved to the Trash";
    }
}

std::string questionText(FileOperationKind kind, std::size_t files)
{
    switch (kind) {
    case FileOperationKind::DeletePermanently:
        return "Delete " + filesText(files) + " for good? They do not go to the Trash.";
    case FileOperationKind::HardLink:
        return "Replace " + filesText(files) + " with hard links to their kept copies?";
    case FileOperationKind::Clone:
        return "Replace " + filesText(files) + " with clones of their kept copies?";
    default:
        return "Move " + filesText(files) + " to the Trash?";
    }
}

std::string foldersText(std::size_t n)
{
    return n == 1 ? "1 folder" : std::to_string(n) + " folders";
}

// Without --yes a run asks once on a terminal; false (with the message) when nothing may be done.
bool mayAct(const CliOptions& options, const std::string& question, bool notCopies);

// Asks once on the terminal; true only for "y" or "yes".
bool confirmed(const std::string& question, bool notCopies)
{
    std::fprintf(stderr, "%s %s [y/N] ", question.c_str(),
                 notCopies ? "They are similar pictures, not copies: what they hold is gone with them."
                           : "Each is compared with its kept copy first.");
    std::fflush(stderr);
    char answer[64] = {};
    if (std::fgets(answer, sizeof answer, stdin) == nullptr)
        return false;
    const std::string_view text(answer);
    return text == "y\n" || text == "Y\n" || text == "yes\n" || text == "Yes\n";
}

} // namespace

RemovalList removalList(const ResultSet& results, const KeepRules& rules, CliHost& host)
{
    const RulePlan rulePlan = planByRules(results, FileOperationKind::Trash, rules);
    printUndecided(results, rules, rulePlan.undecided);
    const FileOperationPlan& plan = rulePlan.plan;
    RemovalList list;
    list.removed.assign(results.rows.size(), false);
    for (const PlannedFile& file : plan.files)
        list.removed[file.row] = file.refusal.isEmpty();
    // The scan compared the bytes of no CRC-32 group: the list's files are compared now.
    std::vector<FailedStep> refused;
    std::vector<std::size_t> refusedFiles;
    for (std::size_t i = 0; i < plan.files.size(); ++i) {
        if (!plan.files[i].refusal.isEmpty()) {
            refused.push_back(FailedStep{plan.files[i].path, plan.files[i].refusal});
            refusedFiles.push_back(i);
        }
    }
    if (plan.content == GroupContent::SameCrc) {
        Trash unused(Trash::defaultDataHome());
        const FileOperationReport check = executePlan(plan, host, unused, PlanRun::CheckOnly);
        host.endProgress();
        refused = check.failed;
        refusedFiles = check.refused;
    }
    for (std::size_t k = 0; k < refused.size(); ++k) {
        const std::uint32_t row = plan.files[refusedFiles[k]].row;
        list.removed[row] = false;
        list.refused[row] = refused[k].reason.toStdString();
        printPathLine("not listed", refused[k].path, refused[k].reason);
    }
    return list;
}

namespace {

bool mayAct(const CliOptions& options, const std::string& question, bool notCopies)
{
    if (options.yes)
        return true;
    if (::isatty(STDIN_FILENO) != 1) {
        std::fputs("twinhound-cli: nothing was changed: without --yes an acting run asks first, and "
                   "standard input is not a terminal (--dry-run shows the plan)\n",
                   stderr);
        return false;
    }
    if (!confirmed(question, notCopies)) {
        std::fputs("twinhound-cli: nothing was changed\n", stderr);
        return false;
    }
    return true;
}

// A line of the folder plan: the word padded as planText pads it.
void printFolderLine(std::string word, const std::string& folder, const QString& reason = {})
{
    word.resize(std::max<std::size_t>(word.size(), 6), ' ');
    writeBytes(stdout, word + ' ' + folder);
    writeBytes(stdout, reason.isEmpty() ? std::string("\n") : ": " + reason.toStdString() + "\n");
}

} // namespace

int runActingPlan(const CliOptions& options, const ResultSet& results, CliHost& host)
{
    const FileOperationKind kind = *options.act;
    RulePlan rulePlan = planByRules(results, kind, options.keep);
    printUndecided(results, options.keep, rulePlan.undecided);
    // --not-copies is the user's agreement to remove files of groups that are not copies (the
    // window asks for it): their kept files are not compared with them.
    rulePlan.plan.withoutCopies = options.notCopies;
    const FileOperationPlan& plan = rulePlan.plan;
    Trash trash(Trash::defaultDataHome());

    if (options.dryRun) {
        // Every check the act makes, none of its steps: the plan as the act would find it now.
        const FileOperationReport check = executePlan(plan, host, trash, PlanRun::CheckOnly);
        host.endProgress();
        std::map<std::size_t, QString> refusals;
        for (std::size_t k = 0; k < check.failed.size(); ++k)
            refusals[check.refused[k]] = check.failed[k].reason;
        writeBytes(stdout, planText(plan, refusals));
        std::fflush(stdout);
        for (const FailedStep& step : check.warnings)
            printPathLine("warning", step.path, step.reason);
        std::fprintf(stderr, "twinhound-cli: dry run: %s would be %s, %zu refused; nothing was changed\n",
                     filesText(check.done).c_str(), pastText(kind).c_str(), check.failed.size());
        return check.failed.empty() ? ExitClean : ExitRefused;
    }

    std::size_t toAct = 0;
    for (const PlannedFile& file : plan.files)
        toAct += file.refusal.isEmpty() ? 1 : 0;
    if (toAct > 0 && !mayAct(options, questionText(kind, toAct), plan.withoutCopies))
        return ExitFailed;
    const FileOperationReport report = executePlan(plan, host, trash);
    host.endProgress();
    std::size_t failed = 0;
    for (const FailedStep& step : report.failed) {
        printPathLine(step.refusal() ? "refused" : "failed", step.path, step.reason);
        failed += step.refusal() ? 0 : 1;
    }
    for (const FailedStep& step : report.warnings)
        printPathLine("warning", step.path, step.reason);
    std::fprintf(stderr, "twinhound-cli: %s %s, %zu refused", filesText(report.done).c_str(),
                 pastText(kind).c_str(), report.failed.size() - failed);
    if (failed > 0)
        std::fprintf(stderr, ", %zu failed", failed);
    std::fputs("\n", stderr);
    return report.failed.empty() ? ExitClean : ExitRefused;
}

int runFolderPlan(const CliOptions& options, const std::vector<FolderGroup>& groups, CliHost& host)
{
    const FileOperationKind kind = *options.act;
    const FolderRuleMarks marks = marksFoldersByRules(groups, options.keep);
    std::string inside;
    for (const KeepChoice& rule : options.keep)
        if (rule.rule == KeepRule::InsideFolder)
            inside += (inside.empty() ? "" : " or ") + rule.folder;
    for (const std::size_t g : marks.undecided)
        printPathLine(
            "warning", groups[g].folders.front(),
            QString::fromStdString("no folder of its group is inside " + inside +
                                   ", and no later --keep rule chooses one: the group is left out"));
    FolderPlan plan = planFolders(groups, marks.marks, kind);
    Trash trash(Trash::defaultDataHome());
    // What can go: the folders not refused while the plan was made, and their files (once, where
    // a folder lies inside another).
    std::size_t folders = 0;
    std::set<std::size_t> fileSet;
    for (const PlannedFolder& folder : plan.folders) {
        if (!folder.refusal.isEmpty())
            continue;
        ++folders;
        fileSet.insert(folder.files.begin(), folder.files.end());
    }
    const std::size_t files = fileSet.size();

    if (options.dryRun) {
        const FolderReport check = executeFolderPlan(plan, host, trash, PlanRun::CheckOnly);
        host.endProgress();
        std::size_t next = 0; // the marked folders, in the order of the groups
        for (std::size_t g = 0; g < groups.size(); ++g) {
            for (std::size_t f = 0; f < groups[g].folders.size(); ++f) {
                if (next < plan.folders.size() && plan.folders[next].group == g &&
                    plan.folders[next].folder == f) {
                    const PlannedFolder& folder = plan.folders[next++];
                    printFolderLine(folder.refusal.isEmpty() ? actionWord(kind) : "refuse", folder.path,
                                    folder.refusal);
                } else if (marks.marks[g][f] == false) {
                    printFolderLine("keep", groups[g].folders[f]);
                }
            }
        }
        std::fflush(stdout);
        for (const FailedStep& step : check.files.warnings)
            printPathLine("warning", step.path, step.reason);
        std::fprintf(stderr,
                     "twinhound-cli: dry run: %s (%s) would be %s, %zu refused; nothing was changed\n",
                     foldersText(check.removed.size()).c_str(), filesText(check.files.done).c_str(),
                     pastText(kind).c_str(), check.refused.size());
        return check.refused.empty() ? ExitClean : ExitRefused;
    }

    if (files > 0 &&
        !mayAct(options,
                (kind == FileOperationKind::DeletePermanently ? "Delete " : "Move ") + foldersText(folders) +
                    " (" + filesText(files) + ")" +
                    (kind == FileOperationKind::DeletePermanently ? " for good?" : " to the Trash?"),
                false))
        return ExitFailed;
    const FolderReport report = executeFolderPlan(plan, host, trash);
    host.endProgress();
    for (const FailedStep& step : report.refused)
        printPathLine("refused", step.path, step.reason);
    // The files of refused folders are named by their folder's line; the others failed at their step.
    std::size_t failed = 0;
    for (std::size_t k = 0; k < report.files.failed.size(); ++k) {
        if (!plan.files.files[report.files.refused[k]].refusal.isEmpty())
            continue;
        printPathLine(report.files.failed[k].refusal() ? "refused" : "failed", report.files.failed[k].path,
                      report.files.failed[k].reason);
        ++failed;
    }
    for (const FailedStep& step : report.left)
        printPathLine("warning", step.path, "not removed: " + step.reason);
    for (const FailedStep& step : report.files.warnings)
        printPathLine("warning", step.path, step.reason);
    std::fprintf(stderr, "twinhound-cli: %s (%s) %s, %zu refused\n",
                 foldersText(report.removed.size()).c_str(), filesText(report.files.done).c_str(),
                 pastText(kind).c_str(), report.refused.size());
    return report.refused.empty() && report.left.empty() && failed == 0 ? ExitClean : ExitRefused;
}

} // namespace twh
