// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "results/fileoperations.h"

#include "engine/scanproblem.h"
#include "platform/bytepath.h"
#include "platform/partfiles.h"
#include "platform/writercheck.h"
#include "results/resultmodel.h"

#include <algorithm>
#include <cerrno>
#include <optional>
#include <sys/stat.h>

#include <QCoreApplication>

namespace twh {

namespace {

// Message texts break lines with "\n", which the dialogs show as one line break.
const QString LineBreak = QStringLiteral("\n");

// How many paths a message lists before it says how many more there are.
constexpr std::size_t ListedPaths = 20;

// "copied", "moved", ... as the report's verb.
QString pastVerb(FileOperationKind kind)
{
    switch (kind) {
    case FileOperationKind::Copy:
        return QCoreApplication::translate("twh::FileOperations", "copied");
    case FileOperationKind::Move:
        return QCoreApplication::translate("twh::FileOperations", "moved");
    case FileOperationKind::Trash:
        return QCoreApplication::translate("twh::FileOperations", "moved to the Trash");
    case FileOperationKind::DeletePermanently:
        return QCoreApplication::translate("twh::FileOperations", "deleted");
    case FileOperationKind::HardLink:
        return QCoreApplication::translate("twh::FileOperations", "replaced with hard links");
    case FileOperationKind::Clone:
        return QCoreApplication::translate("twh::FileOperations", "replaced with clones");
    }
    return QString();
}

QString progressVerb(FileOperationKind kind)
{
    switch (kind) {
    case FileOperationKind::Copy:
        return QCoreApplication::translate("twh::FileOperations", "Copying");
    case FileOperationKind::Move:
        return QCoreApplication::translate("twh::FileOperations", "Moving");
    case FileOperationKind::Trash:
        return QCoreApplication::translate("twh::FileOperations", "Moving to the Trash");
    case FileOperationKind::DeletePermanently:
        return QCoreApplication::translate("twh::FileOperations", "Deleting");
    case FileOperationKind::HardLink:
        return QCoreApplication::translate("twh::FileOperations", "Linking");
    case FileOperationKind::Clone:
        return QCoreApplication::translate("twh::FileOperations", "Cloning");
    }
    return QString();
}

QString filesText(std::size_t n)
{
    return n == 1 ? QCoreApplication::translate("twh::FileOperations", "1 file")
                  : QCoreApplication::translate("twh::FileOperations", "%1 files").arg(n);
}

const std::string& destinationOf(const FileOperationPlan& plan, const PlannedFile& file)
{
    return file.destination.empty() ? plan.destination : file.destination;
}

FileOpResult carryOut(const FileOperationPlan& plan, const PlannedFile& file, Trash& trash)
{
    // A row without a stamp was not seen by a scan: nothing tells whether it is still that file.
    if (!file.seen.known())
        return FileOpResult::refusal(
            QCoreApplication::translate("twh::FileOperations", "not known from a scan"));
    switch (plan.kind) {
    case FileOperationKind::Copy:
        return copyFileInto(file.path, destinationOf(plan, file), file.seen);
    case FileOperationKind::Move:
        return moveFileInto(file.path, destinationOf(plan, file), file.seen);
    case FileOperationKind::Trash:
        return trash.trashFile(file.path, file.seen);
    case FileOperationKind::DeletePermanently:
        return deleteFilePermanently(file.path, file.seen);
    case FileOperationKind::HardLink:
    case FileOperationKind::Clone:
        break; // executePlan's own step, with the kept file
    }
    return FileOpResult::failure(QCoreApplication::translate("twh::FileOperations", "unknown operation"));
}

// Why the step would refuse `file` for itself: no longer the file the scan saw; empty when it is.
QString notAsSeenRefusal(const PlannedFile& file)
{
    if (!file.seen.known())
        return QCoreApplication::translate("twh::FileOperations", "not known from a scan");
    struct stat st {};
    QString reason;
    int error = 0;
    const int fd = openUnchanged(file.path, file.seen, st, reason, error);
    if (fd < 0)
        return reason;
    ::close(fd);
    return QString();
}

// The nine characters a name may not hold, in the order they are tested.
const QString ForbiddenCharacters = QStringLiteral("\\/:*?\"<>|");

} // namespace

FileOperationPlan planOfMarks(const ResultModel& model, FileOperationKind kind)
{
    const ResultSet& set = model.results();
    std::vector<bool> marked(set.rows.size(), false);
    std::vector<bool> gone(set.rows.size(), false);
    std::vector<std::uint32_t> order(static_cast<std::size_t>(model.rowCount()));
    for (std::size_t p = 0; p < order.size(); ++p) {
        const std::uint32_t r = model.rowIndexAt(static_cast<int>(p));
        order[p] = r;
        marked[r] = set.rows[r].marked;
        gone[r] = model.isGoneRow(r);
    }
    return makePlan(set, kind, marked, gone, order);
}

namespace {

// The kept-copy verdicts of one group's planned files, by index into the plan.
struct GroupCheck {
    std::map<std::size_t, QString> refusals;
    std::map<std::size_t, SeenFile> vouchers; // the kept file that vouched, looked at again before the step
};

QString noKeptCopyRefusal(FileOperationKind kind)
{
    return replacesFiles(kind)
               ? QCoreApplication::translate("twh::FileOperations", "no kept copy to link to")
               : QCoreApplication::translate("twh::FileOperations", "no kept copy of its group is left");
}

// The vouching kept file right before the step: still there and still the file it was.
QString voucherRefusal(const SeenFile& kept)
{
    struct stat st {};
    if (::lstat(kept.path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || !(FileStamp::of(st) == kept.seen))
        return QCoreApplication::translate("twh::FileOperations",
                                           "its kept copy is gone or changed since the scan (%1)")
            .arg(displayText(kept.path));
    return QString();
}

// Checks the kept copies of every planned file of `group` at once; false when cancelled.
bool checkGroup(const FileOperationPlan& plan, std::uint32_t group, bool withoutCopy,
                const std::function<bool()>& keepGoing, GroupCheck& check)
{
    std::vector<std::size_t> indexes;
    std::vector<SeenFile> marked;
    for (std::size_t i = 0; i < plan.files.size(); ++i) {
        if (plan.files[i].group == group && plan.files[i].refusal.isEmpty()) {
            indexes.push_back(i);
            marked.push_back(SeenFile{plan.files[i].path, plan.files[i].seen});
        }
    }
    const auto kept = plan.kept.find(group);
    if (kept == plan.kept.end()) {
        for (const std::size_t i : indexes)
            check.refusals[i] = noKeptCopyRefusal(plan.kind);
        return true;
    }
    // A hard link is made only to a kept file outside the reference locations (the plan refused
    // the files of a group that has none).
    std::vector<SeenFile> candidates;
    for (const SeenFile& k : kept->second)
        if (plan.kind != FileOperationKind::HardLink || !k.reference)
            candidates.push_back(k);
    // Files that are not copies, agreed to go: no kept file vouches for their bytes, but one
    // must still be there as the scan saw it, or the group would lose its last file.
    if (withoutCopy) {
        const auto live =
            std::ranges::find_if(candidates, [](const SeenFile& k) { return voucherRefusal(k).isEmpty(); });
        for (const std::size_t i : indexes) {
            if (live != candidates.end())
                check.vouchers[i] = *live;
            else
                check.refusals[i] =
                    candidates.empty() ? noKeptCopyRefusal(plan.kind) : voucherRefusal(candidates.front());
        }
        return true;
    }
    const KeptCopyVerdicts verdicts =
        checkKeptCopies(marked, candidates, keepGoing, plan.content == GroupContent::SameBytes);
    if (verdicts.cancelled)
        return false;
    for (std::size_t m = 0; m < indexes.size(); ++m) {
        if (!verdicts.refusals[m].isEmpty())
            check.refusals[indexes[m]] = verdicts.refusals[m];
        else if (verdicts.vouchers[m] < candidates.size())
            check.vouchers[indexes[m]] = candidates[verdicts.vouchers[m]];
    }
    return true;
}

// The stamp of the file at `path` now, when it differs from `before` only in its change time,
// as making a hard link to it (or, on some file systems, a clone of it) leaves it; else none.
// A write moves the modification time too, so a file written meanwhile is not taken for the
// one that was compared.
std::optional<FileStamp> ctimeMoved(const std::string& path, const FileStamp& before)
{
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return std::nullopt;
    const FileStamp now = FileStamp::of(st);
    if (now.identity != before.identity || now.size != before.size || now.mtimeNs != before.mtimeNs)
        return std::nullopt;
    return now;
}

// Removes the part files no command holds in `folder`, unless it was done in this run, and
// names each in the report.
void removeLeftParts(const std::string& folder, std::set<std::string>& cleaned, FileOperationReport& report)
{
    if (folder.empty() || !cleaned.insert(folder).second)
        return;
    for (const RemovedPart& part : removeStaleParts(folder)) {
        const ScanProblem note{
            part.path, part.error == 0 ? ScanProblem::Kind::PartFileRemoved : ScanProblem::Kind::PartFileLeft,
            part.error};
        report.warnings.push_back(FailedStep{part.path, note.reason()});
    }
}

} // namespace

FileOperationReport executePlan(const FileOperationPlan& plan, ScanHost& host, Trash& trash, PlanRun run)
{
    FileOperationReport report;
    const auto refuse = [&](std::size_t i, FailedStep step) {
        report.failed.push_back(std::move(step));
        report.refused.push_back(i);
    };
    host.resetCancel();
    Yielder yielder(host);
    bool showedProgress = false;
    const std::size_t total = plan.files.size();
    const bool checkKept = needsKeptCopy(plan.kind);
    const bool replacing = replacesFiles(plan.kind);
    std::set<std::uint32_t> checkedGroups;
    GroupCheck check;
    // Kept files whose change time a link command moved, with their stamp since then.
    std::map<std::string, FileStamp> relinked;
    std::set<std::string> cleanedFolders;
    const std::function<bool()> keepGoing = [&] { return !yielder.yield(); };
    for (std::size_t i = 0; i < total; ++i) {
        const PlannedFile& file = plan.files[i];
        if (yielder.due()) {
            host.setStatusText(QCoreApplication::translate("twh::FileOperations", "%1 %2 of %3: %4")
                                   .arg(run == PlanRun::CheckOnly
                                            ? QCoreApplication::translate("twh::FileOperations", "Checking")
                                            : progressVerb(plan.kind))
                                   .arg(i + 1)
                                   .arg(total)
                                   .arg(displayText(namePart(file.path))));
            showedProgress = true;
        }
        if (yielder.yield()) {
            report.cancelled = true;
            report.notStarted = total - i;
            break;
        }
        if (!file.refusal.isEmpty()) {
            refuse(i, FailedStep{file.path, file.refusal});
            continue;
        }
        // Files that share only a name go without a copy once the user agreed to it.
        const bool withoutCopy = !replacing && plan.withoutCopies && plan.content == GroupContent::NotCopies;
        const bool needsKept =
            checkKept && file.group != 0 && (replacing || !plan.wholeGroups.count(file.group));
        if (needsKept && checkedGroups.insert(file.group).second &&
            !checkGroup(plan, file.group, withoutCopy, keepGoing, check)) {
            report.cancelled = true;
            report.notStarted = total - i;
            break;
        }
        SeenFile voucher;
        if (needsKept) {
            QString refusal;
            if (const auto it = check.refusals.find(i); it != check.refusals.end()) {
                refusal = it->second;
            } else if (const auto v = check.vouchers.find(i); v != check.vouchers.end()) {
                voucher = v->second;
                if (const auto r = relinked.find(voucher.path); r != relinked.end())
                    voucher.seen = r->second;
                refusal = voucherRefusal(voucher);
            } else {
                refusal = noKeptCopyRefusal(plan.kind);
            }
            if (replacing && refusal == sameFileRefusal())
                refusal = alreadyLinkedRefusal();
            if (!refusal.isEmpty()) {
                refuse(i, FailedStep{file.path, refusal});
                continue;
            }
        }
        // The last look before the step: a file another program is writing would be taken
        // from under it (what it writes afterwards goes into a file no name leads to).
        QString writerNote;
        if (plan.kind != FileOperationKind::Copy) {
            const WriterCheck writers = otherWriters(file.path, file.seen);
            if (writers.state == WriterState::Writing) {
                refuse(i, FailedStep{file.path, openForWritingRefusal()});
                continue;
            }
            if (writers.state == WriterState::Unknown)
                writerNote = writerUncheckedWarning(writers.error);
        }
        if (run == PlanRun::CheckOnly) {
            // Where no kept-copy check opened the file, the step's own look at it: still the
            // file the scan saw.
            if (!needsKept || withoutCopy) {
                if (const QString changed = notAsSeenRefusal(file); !changed.isEmpty()) {
                    refuse(i, FailedStep{file.path, changed});
                    continue;
                }
            }
            ++report.done;
            if (!writerNote.isEmpty())
                report.warnings.push_back(FailedStep{file.path, writerNote});
            continue;
        }
        // A folder the command makes its temporary files in: what one killed there left is
        // removed first (platform/partfiles.h), once a folder.
        if (replacing || plan.kind == FileOperationKind::Copy || plan.kind == FileOperationKind::Move)
            removeLeftParts(replacing ? folderPart(file.path) : destinationOf(plan, file), cleanedFolders,
                            report);
        if (replacing) {
            const LinkReplaceResult result = replaceWithLink(
                plan.kind == FileOperationKind::HardLink ? LinkKind::HardLink : LinkKind::Clone, file.path,
                file.seen, voucher.path, voucher.seen);
            if (result.outcome == LinkOutcome::AlreadySameFile) {
                refuse(i, FailedStep{file.path, alreadyLinkedRefusal()});
            } else if (!result.replaced()) {
                refuse(i, FailedStep{file.path, result.reason, result.cloneUnsupported,
                                     result.operationFailed()});
            } else {
                ++report.done;
                if (!writerNote.isEmpty())
                    report.warnings.push_back(FailedStep{file.path, writerNote});
                if (!result.reason.isEmpty())
                    report.warnings.push_back(FailedStep{file.path, result.reason});
                if (const std::optional<FileStamp> now = ctimeMoved(voucher.path, voucher.seen)) {
                    relinked[voucher.path] = *now;
                    voucher.seen = *now;
                }
                report.replaced.push_back(ReplacedFile{i, voucher});
            }
            continue;
        }
        const FileOpResult result = carryOut(plan, file, trash);
        if (!result.ok) {
            refuse(i, FailedStep{file.path, result.reason, false, !result.refused});
            continue;
        }
        ++report.done;
        for (const QString& warning : {writerNote, result.warning})
            if (!warning.isEmpty())
                report.warnings.push_back(FailedStep{file.path, warning});
    }
    if (showedProgress)
        host.setStatusText(QString());
    return report;
}

std::vector<std::uint32_t> goneRows(const FileOperationPlan& plan)
{
    std::vector<std::uint32_t> rows;
    if (!removesFiles(plan.kind))
        return rows;
    for (const PlannedFile& file : plan.files) {
        struct stat st {};
        if (::lstat(file.path.c_str(), &st) != 0) {
            if (errno == ENOENT || errno == ENOTDIR)
                rows.push_back(file.row);
        } else if (FileStamp::of(st).identity != file.seen.identity) {
            rows.push_back(file.row); // another file took its name
        }
    }
    return rows;
}

namespace {

// The lines of `steps` under `heading`: at most ListedPaths paths with their reasons. A file
// system that cannot clone (ext4, tmpfs) fails every file on it alike: one line says it.
QString stepList(const QString& heading, const std::vector<const FailedStep*>& steps)
{
    QString text = heading;
    std::vector<const FailedStep*> listed;
    const FailedStep* unsupported = nullptr;
    std::size_t moreUnsupported = 0;
    for (const FailedStep* step : steps) {
        if (step->cloneUnsupported) {
            if (unsupported) {
                ++moreUnsupported;
                continue;
            }
            unsupported = step;
        }
        listed.push_back(step);
    }
    for (std::size_t i = 0; i < listed.size() && i < ListedPaths; ++i) {
        text += LineBreak + displayText(listed[i]->path) + QStringLiteral(": ") + listed[i]->reason;
        if (listed[i] == unsupported && moreUnsupported > 0)
            text += QCoreApplication::translate("twh::FileOperations", " (the same for the other %1)")
                        .arg(filesText(moreUnsupported));
    }
    if (listed.size() > ListedPaths)
        text += LineBreak + QCoreApplication::translate("twh::FileOperations", "... and %1 more.")
                                .arg(listed.size() - ListedPaths);
    return text;
}

void addParagraph(QString& text, const QString& paragraph)
{
    if (!text.isEmpty())
        text += LineBreak + LineBreak;
    text += paragraph;
}

} // namespace

QString reportText(const FileOperationPlan& plan, const FileOperationReport& report)
{
    QString text;
    std::vector<const FailedStep*> refused;
    std::vector<const FailedStep*> failed;
    for (const FailedStep& step : report.failed)
        (step.refusal() ? refused : failed).push_back(&step);
    const std::size_t attempted = report.done + report.failed.size();
    if (!refused.empty())
        addParagraph(text, stepList(QCoreApplication::translate("twh::FileOperations",
                                                                "%1 of %2 refused, left as they were:")
                                        .arg(refused.size())
                                        .arg(filesText(attempted)),
                                    refused));
    if (!failed.empty())
        addParagraph(text,
                     stepList(QCoreApplication::translate("twh::FileOperations", "%1 of %2 could not be %3:")
                                  .arg(failed.size())
                                  .arg(filesText(attempted))
                                  .arg(pastVerb(plan.kind)),
                              failed));
    if (!report.warnings.empty()) {
        QString warnings =
            replacesFiles(plan.kind)
                ? QCoreApplication::translate("twh::FileOperations", "Replaced, with a warning:")
                : QCoreApplication::translate("twh::FileOperations", "Done, with a warning:");
        for (std::size_t i = 0; i < report.warnings.size() && i < ListedPaths; ++i)
            warnings += LineBreak + displayText(report.warnings[i].path) + QStringLiteral(": ") +
                        report.warnings[i].reason;
        if (report.warnings.size() > ListedPaths)
            warnings += LineBreak + QCoreApplication::translate("twh::FileOperations", "... and %1 more.")
                                        .arg(report.warnings.size() - ListedPaths);
        addParagraph(text, warnings);
    }
    if (report.cancelled && report.notStarted > 0)
        addParagraph(text, QCoreApplication::translate("twh::FileOperations", "Cancelled: %1 %2 not %3.")
                               .arg(filesText(report.notStarted))
                               .arg(report.notStarted == 1
                                        ? QCoreApplication::translate("twh::FileOperations", "was")
                                        : QCoreApplication::translate("twh::FileOperations", "were"))
                               .arg(pastVerb(plan.kind)));
    return text;
}

QString reportTitle(const FileOperationPlan& plan, const FileOperationReport& report)
{
    QString title = QCoreApplication::translate("twh::FileOperations", "%1 %2")
                        .arg(filesText(report.done), pastVerb(plan.kind));
    const auto refused = static_cast<std::size_t>(std::ranges::count_if(report.failed, &FailedStep::refusal));
    const std::size_t failed = report.failed.size() - refused;
    if (refused > 0)
        title = QCoreApplication::translate("twh::FileOperations", "%1, %2 refused").arg(title).arg(refused);
    if (failed > 0)
        title = QCoreApplication::translate("twh::FileOperations", "%1, %2 failed").arg(title).arg(failed);
    return title;
}

namespace {

// A question about the planned files: `one` names the single file below it; `many` (with %1 for
// the count) lists the first ListedPaths of them.
QString fileListQuestion(const std::vector<PlannedFile>& files, const QString& one, const QString& many)
{
    if (files.size() == 1)
        return one + LineBreak + LineBreak + displayText(files.front().path);
    QString text = many.arg(files.size()) + LineBreak;
    for (std::size_t i = 0; i < files.size() && i < ListedPaths; ++i)
        text += LineBreak + displayText(files[i].path);
    if (files.size() > ListedPaths)
        text += LineBreak + QCoreApplication::translate("twh::FileOperations", "... and %1 more.")
                                .arg(files.size() - ListedPaths);
    return text;
}

} // namespace

QString permanentDeleteQuestion(const std::vector<PlannedFile>& files)
{
    return fileListQuestion(
        files,
        QCoreApplication::translate(
            "twh::FileOperations",
            "Are you sure you want to delete this file for good? It does not go to the Trash."),
        QCoreApplication::translate(
            "twh::FileOperations",
            "Are you sure you want to delete these %1 files for good? They do not go to the Trash."));
}

// The question before the files go to the Trash. They can be restored from there, so Yes is the
// default; the Delete key alone must still not send a whole selection away unasked.
QString trashQuestion(const std::vector<PlannedFile>& files)
{
    return fileListQuestion(
        files,
        QCoreApplication::translate("twh::FileOperations",
                                    "Are you sure you want to move this file to the Trash?"),
        QCoreApplication::translate("twh::FileOperations",
                                    "Are you sure you want to move these %1 files to the Trash?"));
}

QString replaceQuestion(LinkKind kind, const std::vector<PlannedFile>& files)
{
    if (kind == LinkKind::HardLink)
        return fileListQuestion(
            files,
            QCoreApplication::translate(
                "twh::FileOperations",
                "Are you sure you want to replace this file with a hard link to its kept copy?"),
            QCoreApplication::translate(
                "twh::FileOperations",
                "Are you sure you want to replace these %1 files with hard links to their kept copies?"));
    return fileListQuestion(
        files,
        QCoreApplication::translate(
            "twh::FileOperations",
            "Are you sure you want to replace this file with a clone of its kept copy?"),
        QCoreApplication::translate(
            "twh::FileOperations",
            "Are you sure you want to replace these %1 files with clones of their kept copies?"));
}

QString allCopiesQuestion(FileOperationKind kind, std::size_t groups)
{
    QString effect;
    switch (kind) {
    case FileOperationKind::Move:
        effect = groups == 1
                     ? QCoreApplication::translate(
                           "twh::FileOperations",
                           "Every file of 1 group is marked: moving them leaves no copy of that group in "
                           "its folders.")
                     : QCoreApplication::translate(
                           "twh::FileOperations",
                           "Every file of %1 groups is marked: moving them leaves no copy of those "
                           "groups in their folders.");
        break;
    case FileOperationKind::Trash:
        effect = groups == 1 ? QCoreApplication::translate(
                                   "twh::FileOperations",
                                   "Every file of 1 group is marked: no copy of that group would be left "
                                   "outside the Trash.")
                             : QCoreApplication::translate(
                                   "twh::FileOperations",
                                   "Every file of %1 groups is marked: no copy of those groups would be left "
                                   "outside the Trash.");
        break;
    default:
        effect = groups == 1
                     ? QCoreApplication::translate(
                           "twh::FileOperations",
                           "Every file of 1 group is marked: no copy of that group would be left.")
                     : QCoreApplication::translate(
                           "twh::FileOperations",
                           "Every file of %1 groups is marked: no copy of those groups would be left.");
        break;
    }
    if (groups != 1)
        effect = effect.arg(groups);
    return effect + LineBreak + LineBreak +
           QCoreApplication::translate("twh::FileOperations",
                                       "Do you want to go on with these groups too? No does nothing at all.");
}

QString notCopiesQuestion(std::size_t files, bool pictures)
{
    const QString effect =
        pictures
            ? (files == 1
                   ? QCoreApplication::translate("twh::FileOperations",
                                                 "1 marked picture has no byte-equal copy left unmarked: "
                                                 "similar pictures are not copies, and what it holds is "
                                                 "gone with it.")
                   : QCoreApplication::translate("twh::FileOperations",
                                                 "%1 marked pictures have no byte-equal copy left "
                                                 "unmarked: similar pictures are not copies, and what "
                                                 "they hold is gone with them.")
                         .arg(files))
        : files == 1
            ? QCoreApplication::translate("twh::FileOperations",
                                          "1 marked file has no byte-equal copy left unmarked: the files of "
                                          "\"Same Name Files\" share a name, not always their content.")
            : QCoreApplication::translate("twh::FileOperations",
                                          "%1 marked files have no byte-equal copy left unmarked: the files "
                                          "of \"Same Name Files\" share a name, not always their content.")
                  .arg(files);
    return effect + LineBreak + LineBreak +
           QCoreApplication::translate("twh::FileOperations",
                                       "Do you want to go on with these files too? No does nothing at all.");
}

FileOperations::FileOperations(Dialogs& dialogs, ScanHost& host)
    : FileOperations(dialogs, host, Trash(Trash::defaultDataHome()))
{
}

FileOperations::FileOperations(Dialogs& dialogs, ScanHost& host, Trash trash)
    : m_dialogs(dialogs), m_host(host), m_trash(std::move(trash))
{
}

void FileOperations::askForMarks(const QString& text, const QString& title)
{
    MessageRequest request;
    request.text = text;
    request.title = title;
    m_dialogs.message(request);
}

void FileOperations::showError(const QString& text)
{
    MessageRequest request;
    request.text = text;
    request.title = QCoreApplication::translate("twh::FileOperations", "Error");
    request.icon = MsgIcon::Warning;
    m_dialogs.message(request);
}

bool FileOperations::confirmWholeGroups(FileOperationPlan& plan)
{
    const std::set<std::uint32_t> whole = groupsWithoutKeptCopy(plan);
    if (whole.empty())
        return true;
    MessageRequest request;
    request.text = allCopiesQuestion(plan.kind, whole.size());
    request.title = QCoreApplication::translate("twh::FileOperations", "Confirm");
    request.icon = MsgIcon::Warning;
    request.buttons = MsgButtons::YesNo;
    request.defaultButton = MsgResult::No;
    if (m_dialogs.message(request) != MsgResult::Yes)
        return false;
    plan.wholeGroups = whole;
    return true;
}

bool FileOperations::confirmNotCopies(FileOperationPlan& plan)
{
    // A dry run of the plan with every check tells which marked files still have a byte-equal
    // unmarked copy; a second one, as if the user agreed, which of the others would go without
    // one. A file refused for itself (changed since the scan, being written) goes neither way.
    const FileOperationReport check = executePlan(plan, m_host, m_trash, PlanRun::CheckOnly);
    if (check.cancelled)
        return false;
    plan.withoutCopies = true;
    const FileOperationReport agreed = executePlan(plan, m_host, m_trash, PlanRun::CheckOnly);
    plan.withoutCopies = false;
    if (agreed.cancelled)
        return false;
    const std::set<std::size_t> refusedAnyway(agreed.refused.begin(), agreed.refused.end());
    std::size_t withoutCopy = 0;
    for (const std::size_t i : check.refused)
        if (plan.files[i].refusal.isEmpty() && !refusedAnyway.count(i))
            ++withoutCopy;
    if (withoutCopy == 0)
        return true;
    MessageRequest request;
    request.text = notCopiesQuestion(withoutCopy, plan.similarPictures);
    request.title = QCoreApplication::translate("twh::FileOperations", "Confirm");
    request.icon = MsgIcon::Warning;
    request.buttons = MsgButtons::YesNo;
    request.defaultButton = MsgResult::No;
    if (m_dialogs.message(request) != MsgResult::Yes)
        return false;
    plan.withoutCopies = true;
    return true;
}

bool FileOperations::confirmRemoval(FileOperationPlan& plan)
{
    // A group with no member left unmarked loses every file, copies or not: that is asked as
    // such first, and only a Yes lets those groups go whole.
    if (!confirmWholeGroups(plan))
        return false;
    if (plan.content == GroupContent::NotCopies)
        return confirmNotCopies(plan);
    return true;
}

void FileOperations::markGone(ResultModel& model) const
{
    model.setGone(goneRows(m_lastPlan));
}

void FileOperations::run(FileOperationPlan plan)
{
    m_lastPlan = std::move(plan);
    m_lastReport = executePlan(m_lastPlan, m_host, m_trash);
    const QString text = reportText(m_lastPlan, m_lastReport);
    if (text.isEmpty())
        return;
    // Titled for what the command did; a file the checks refused is not an error: a warning
    // when an operation failed or nothing could be done.
    MessageRequest request;
    request.text = text;
    request.title = reportTitle(m_lastPlan, m_lastReport);
    const bool anyFailed =
        std::ranges::any_of(m_lastReport.failed, [](const FailedStep& step) { return !step.refusal(); });
    request.icon = anyFailed || (m_lastReport.done == 0 && !m_lastReport.failed.empty())
                       ? MsgIcon::Warning
                       : MsgIcon::Information;
    m_dialogs.message(request);
}

void FileOperations::copyOrMove(const ResultModel& model, FileOperationKind kind)
{
    const bool copy = kind == FileOperationKind::Copy;
    FileOperationPlan plan = planOfMarks(model, kind);
    if (plan.files.empty()) {
        askForMarks(
            copy ? QCoreApplication::translate("twh::FileOperations", "Please mark files before copying!")
                 : QCoreApplication::translate("twh::FileOperations", "Please mark files before moving!"),
            copy ? QCoreApplication::translate("twh::FileOperations", "Copying...")
                 : QCoreApplication::translate("twh::FileOperations", "Moving..."));
        return;
    }
    const QString folder = m_dialogs.browseForFolder(
        copy ? QCoreApplication::translate("twh::FileOperations", "Copy selected files to")
             : QCoreApplication::translate("twh::FileOperations", "Move selected files to"),
        QString());
    if (folder.isEmpty())
        return;
    plan.destination = pathBytes(folder);
    // One message for a destination that is no folder, rather than one failure per file.
    struct stat st {};
    const int error = ::stat(plan.destination.c_str(), &st) != 0 ? errno : S_ISDIR(st.st_mode) ? 0 : ENOTDIR;
    if (error != 0) {
        showError(QCoreApplication::translate("twh::FileOperations", "The files cannot be %1 to %2: %3")
                      .arg(pastVerb(kind), folder, errorText(error)));
        return;
    }
    if (removesFiles(kind) && !confirmRemoval(plan))
        return;
    run(std::move(plan));
}

void FileOperations::copyMarked(const ResultModel& model)
{
    m_lastPlan = FileOperationPlan{};
    copyOrMove(model, FileOperationKind::Copy);
}

void FileOperations::moveMarked(ResultModel& model)
{
    m_lastPlan = FileOperationPlan{};
    copyOrMove(model, FileOperationKind::Move);
    markGone(model);
}

void FileOperations::deleteMarked(ResultModel& model, bool recycle)
{
    m_lastPlan = FileOperationPlan{};
    FileOperationPlan plan =
        planOfMarks(model, recycle ? FileOperationKind::Trash : FileOperationKind::DeletePermanently);
    if (plan.files.empty()) {
        askForMarks(QCoreApplication::translate("twh::FileOperations", "Please mark files before deleting!"),
                    QCoreApplication::translate("twh::FileOperations", "Deleting..."));
        return;
    }
    MessageRequest request;
    request.text = recycle ? trashQuestion(plan.files) : permanentDeleteQuestion(plan.files);
    request.title = QCoreApplication::translate("twh::FileOperations", "Confirm");
    request.icon = recycle ? MsgIcon::Question : MsgIcon::Warning;
    request.buttons = MsgButtons::YesNo;
    request.defaultButton = recycle ? MsgResult::Yes : MsgResult::No;
    if (m_dialogs.message(request) != MsgResult::Yes)
        return;
    if (!confirmRemoval(plan))
        return;
    run(std::move(plan));
    markGone(model);
}

void FileOperations::replaceMarked(ResultModel& model, LinkKind kind)
{
    m_lastPlan = FileOperationPlan{};
    m_lastReport = FileOperationReport{};
    FileOperationPlan plan = planOfMarks(model, kind == LinkKind::HardLink ? FileOperationKind::HardLink
                                                                           : FileOperationKind::Clone);
    if (plan.files.empty()) {
        askForMarks(QCoreApplication::translate("twh::FileOperations", "Please mark files before replacing!"),
                    QCoreApplication::translate("twh::FileOperations", "Replacing..."));
        return;
    }
    MessageRequest request;
    request.text = replaceQuestion(kind, plan.files);
    request.title = QCoreApplication::translate("twh::FileOperations", "Confirm");
    request.icon = MsgIcon::Question;
    request.buttons = MsgButtons::YesNo;
    request.defaultButton = MsgResult::No;
    if (m_dialogs.message(request) != MsgResult::Yes)
        return;
    // A group whose every member is marked has no file to link to; its files are refused.
    run(std::move(plan));
    refreshReplacedRows(model);
}

void FileOperations::refreshReplacedRows(ResultModel& model) const
{
    if (m_lastReport.replaced.empty())
        return;
    const ResultSet& set = model.results();
    const HardLinks& links = model.hardLinks();
    std::map<std::uint32_t, FileStamp> stamps;
    std::vector<std::uint32_t> unmark;
    for (const ReplacedFile& replaced : m_lastReport.replaced) {
        const PlannedFile& file = m_lastPlan.files[replaced.file];
        unmark.push_back(file.row);
        // The kept file and its other names in the list: only their change time moved.
        std::vector<std::uint32_t> keptNames = links.otherNames(replaced.kept.row);
        keptNames.push_back(replaced.kept.row);
        for (const std::uint32_t row : keptNames)
            if (row != file.row && !stamps.count(row))
                if (const auto now = ctimeMoved(set.fullPath(set.rows[row]), set.rows[row].stamp))
                    stamps[row] = *now;
        // The old file's other names lost a link, which moves their change time too.
        for (const std::uint32_t row : links.otherNames(file.row))
            if (!stamps.count(row))
                if (const auto now = ctimeMoved(set.fullPath(set.rows[row]), set.rows[row].stamp))
                    stamps[row] = *now;
        // The marked path is now the kept file itself (whose change time later links of the
        // same command moved again), or a clone with the marked file's size and times.
        if (m_lastPlan.kind == FileOperationKind::HardLink) {
            if (const auto now = ctimeMoved(file.path, replaced.kept.seen))
                stamps[file.row] = *now;
            continue;
        }
        struct stat st {};
        if (::lstat(file.path.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
            continue;
        const FileStamp now = FileStamp::of(st);
        if (now.size == file.seen.size && now.mtimeNs == file.seen.mtimeNs)
            stamps[file.row] = now;
    }
    model.updateStamps({stamps.begin(), stamps.end()}, unmark);
}

bool FileOperations::renameCurrent(ResultModel& model, int current)
{
    for (;;) {
        if (model.rowCount() == 0 || current < 0 || current >= model.rowCount())
            return false;
        const ResultRow& row = model.rowAt(current);
        const QString name = displayText(row.name);
        if (row.reference) {
            showError(QCoreApplication::translate("twh::FileOperations", "%1 cannot be renamed: %2")
                          .arg(name, referenceRefusal()));
            return false;
        }
        QString answer = name;
        if (!m_dialogs.inputText(
                QCoreApplication::translate("twh::FileOperations", "Please type new name for") + LineBreak +
                    name,
                QCoreApplication::translate("twh::FileOperations", "Rename"), answer))
            answer.clear();

        // A NUL cannot be in a file name either; it would cut the name short.
        if (answer.contains(QChar(0)) || std::any_of(ForbiddenCharacters.begin(), ForbiddenCharacters.end(),
                                                     [&](QChar c) { return answer.contains(c); })) {
            MessageRequest request;
            request.text =
                QCoreApplication::translate("twh::FileOperations",
                                            "A file name cannot contain any of the following characters:") +
                LineBreak + QStringLiteral("\\ / : * ? \" <> |");
            request.title = QCoreApplication::translate("twh::FileOperations", "Error");
            m_dialogs.message(request);
            continue;
        }
        if (answer.trimmed().isEmpty() || answer == name)
            return false;

        const std::string folder = model.results().folderOf(row);
        const std::string newName = pathBytes(answer);
        if (!row.stamp.known()) {
            showError(QCoreApplication::translate("twh::FileOperations", "%1 cannot be renamed to %2: %3")
                          .arg(name, answer,
                               QCoreApplication::translate("twh::FileOperations", "not known from a scan")));
            return false;
        }
        const FileStamp seen = row.stamp;
        const FileOpResult result = renameFileNoReplace(folder + row.name, folder + newName, seen);
        if (!result.ok) {
            showError(QCoreApplication::translate("twh::FileOperations", "%1 cannot be renamed to %2: %3")
                          .arg(name, answer, result.reason));
            return false;
        }
        // A rename moves the file's change time; the row keeps vouching for the file it renamed.
        FileStamp renamed = seen;
        struct stat st {};
        if (::lstat((folder + newName).c_str(), &st) == 0 && FileStamp::of(st).identity == seen.identity)
            renamed.ctimeNs = FileStamp::of(st).ctimeNs;
        model.setRowName(current, newName, renamed);
        return true;
    }
}

} // namespace twh
