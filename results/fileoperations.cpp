// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "results/fileoperations.h"

#include "platform/bytepath.h"
#include "results/resultmodel.h"

#include <algorithm>
#include <cerrno>
#include <sys/stat.h>

namespace twh {

namespace {

// Message texts break lines with "\n", which the dialogs show as one line break.
const QString LineBreak = QStringLiteral("\n");

// How many paths a message lists before it says how many more there are.
constexpr std::size_t ListedPaths = 20;

PlannedFile plannedFile(const ResultSet& set, const ResultRow& row)
{
    return PlannedFile{set.fullPath(row), FileState{row.size, row.mtime, row.hasTime}};
}

// "copied", "moved", ... as the report's verb.
QString pastVerb(FileOperationKind kind)
{
    switch (kind) {
    case FileOperationKind::Copy:
        return QStringLiteral("copied");
    case FileOperationKind::Move:
        return QStringLiteral("moved");
    case FileOperationKind::Trash:
        return QStringLiteral("moved to the Trash");
    case FileOperationKind::DeletePermanently:
        return QStringLiteral("deleted");
    }
    return QString();
}

QString progressVerb(FileOperationKind kind)
{
    switch (kind) {
    case FileOperationKind::Copy:
        return QStringLiteral("Copying");
    case FileOperationKind::Move:
        return QStringLiteral("Moving");
    case FileOperationKind::Trash:
        return QStringLiteral("Moving to the Trash");
    case FileOperationKind::DeletePermanently:
        return QStringLiteral("Deleting");
    }
    return QString();
}

QString filesText(std::size_t n)
{
    return n == 1 ? QStringLiteral("1 file") : QStringLiteral("%1 files").arg(n);
}

FileOpResult carryOut(const FileOperationPlan& plan, const PlannedFile& file, Trash& trash)
{
    switch (plan.kind) {
    case FileOperationKind::Copy:
        return copyFileInto(file.path, plan.destination);
    case FileOperationKind::Move:
        return moveFileInto(file.path, plan.destination, file.seen);
    case FileOperationKind::Trash:
        return trash.trashFile(file.path, file.seen);
    case FileOperationKind::DeletePermanently:
        return deleteFilePermanently(file.path, file.seen);
    }
    return FileOpResult::failure(QStringLiteral("unknown operation"));
}

// The nine characters a name may not hold, in the order they are tested.
const QString ForbiddenCharacters = QStringLiteral("\\/:*?\"<>|");

} // namespace

std::vector<PlannedFile> markedFiles(const ResultModel& model)
{
    std::vector<PlannedFile> files;
    const int rows = model.rowCount();
    for (int position = 0; position < rows; ++position) {
        const ResultRow& row = model.rowAt(position);
        if (row.icon == IconMarked)
            files.push_back(plannedFile(model.results(), row));
    }
    return files;
}

std::vector<PlannedFile> markedFiles(const ResultSet& set)
{
    std::vector<PlannedFile> files;
    for (const ResultRow& row : set.rows)
        if (row.icon == IconMarked)
            files.push_back(plannedFile(set, row));
    return files;
}

FileOperationReport executePlan(const FileOperationPlan& plan, ScanHost& host, Trash& trash)
{
    FileOperationReport report;
    host.resetCancel();
    Yielder yielder(host);
    bool showedProgress = false;
    const std::size_t total = plan.files.size();
    for (std::size_t i = 0; i < total; ++i) {
        const PlannedFile& file = plan.files[i];
        if (yielder.due()) {
            host.setStatusText(QStringLiteral("%1 %2 of %3: %4")
                                   .arg(progressVerb(plan.kind))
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
        const FileOpResult result = carryOut(plan, file, trash);
        if (result.ok)
            ++report.done;
        else
            report.failed.push_back(FailedStep{file.path, result.reason});
    }
    if (showedProgress)
        host.setStatusText(QString());
    return report;
}

QString reportText(const FileOperationPlan& plan, const FileOperationReport& report)
{
    QString text;
    if (!report.failed.empty()) {
        const std::size_t attempted = report.done + report.failed.size();
        text = QStringLiteral("%1 of %2 could not be %3:")
                   .arg(report.failed.size())
                   .arg(filesText(attempted))
                   .arg(pastVerb(plan.kind));
        for (std::size_t i = 0; i < report.failed.size() && i < ListedPaths; ++i)
            text += LineBreak + displayText(report.failed[i].path) + QStringLiteral(": ") + report.failed[i].reason;
        if (report.failed.size() > ListedPaths)
            text += LineBreak + QStringLiteral("... and %1 more.").arg(report.failed.size() - ListedPaths);
    }
    if (report.cancelled && report.notStarted > 0) {
        if (!text.isEmpty())
            text += LineBreak + LineBreak;
        text += QStringLiteral("Cancelled: %1 %2 not %3.")
                    .arg(filesText(report.notStarted))
                    .arg(report.notStarted == 1 ? QStringLiteral("was") : QStringLiteral("were"))
                    .arg(pastVerb(plan.kind));
    }
    return text;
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
        text += LineBreak + QStringLiteral("... and %1 more.").arg(files.size() - ListedPaths);
    return text;
}

} // namespace

QString permanentDeleteQuestion(const std::vector<PlannedFile>& files)
{
    return fileListQuestion(
        files, QStringLiteral("Are you sure you want to delete this file for good? It does not go to the Trash."),
        QStringLiteral("Are you sure you want to delete these %1 files for good? They do not go to the Trash."));
}

// The question before the files go to the Trash. They can be restored from there, so Yes is the
// default; the Delete key alone must still not send a whole selection away unasked.
QString trashQuestion(const std::vector<PlannedFile>& files)
{
    return fileListQuestion(files, QStringLiteral("Are you sure you want to move this file to the Trash?"),
                            QStringLiteral("Are you sure you want to move these %1 files to the Trash?"));
}

FileOperations::FileOperations(Dialogs& dialogs, ScanHost& host)
    : FileOperations(dialogs, host, Trash(Trash::defaultDataHome()))
{
}

FileOperations::FileOperations(Dialogs& dialogs, ScanHost& host, Trash trash)
    : m_dialogs(dialogs), m_host(host), m_trash(std::move(trash))
{
}

void FileOperations::showError(const QString& text)
{
    MessageRequest request;
    request.text = text;
    request.title = QStringLiteral("Error");
    request.icon = MsgIcon::Warning;
    m_dialogs.message(request);
}

void FileOperations::run(FileOperationPlan plan)
{
    m_lastPlan = std::move(plan);
    m_lastReport = executePlan(m_lastPlan, m_host, m_trash);
    if (const QString text = reportText(m_lastPlan, m_lastReport); !text.isEmpty())
        showError(text);
}

void FileOperations::copyOrMove(const ResultModel& model, FileOperationKind kind)
{
    const bool copy = kind == FileOperationKind::Copy;
    FileOperationPlan plan;
    plan.kind = kind;
    plan.files = markedFiles(model);
    if (plan.files.empty()) {
        MessageRequest request;
        request.text = copy ? QStringLiteral("Please mark files before copying!")
                            : QStringLiteral("Please mark files before moving!");
        request.title = copy ? QStringLiteral("Copying...") : QStringLiteral("Moving...");
        m_dialogs.message(request);
        return;
    }
    const QString folder = m_dialogs.browseForFolder(
        copy ? QStringLiteral("Copy selected files to") : QStringLiteral("Move selected files to"), QString());
    if (folder.isEmpty())
        return;
    plan.destination = pathBytes(folder);
    // One message for a destination that is no folder, rather than one failure per file.
    struct stat st {};
    const int error = ::stat(plan.destination.c_str(), &st) != 0 ? errno : S_ISDIR(st.st_mode) ? 0 : ENOTDIR;
    if (error != 0) {
        showError(QStringLiteral("The files cannot be %1 to %2: %3").arg(pastVerb(kind), folder, errorText(error)));
        return;
    }
    run(std::move(plan));
}

void FileOperations::copyMarked(const ResultModel& model)
{
    copyOrMove(model, FileOperationKind::Copy);
}

void FileOperations::moveMarked(const ResultModel& model)
{
    copyOrMove(model, FileOperationKind::Move);
}

void FileOperations::deleteMarked(const ResultModel& model, bool recycle)
{
    FileOperationPlan plan;
    plan.kind = recycle ? FileOperationKind::Trash : FileOperationKind::DeletePermanently;
    plan.files = markedFiles(model);
    if (plan.files.empty()) {
        MessageRequest request;
        request.text = QStringLiteral("Please mark files before deleting!");
        request.title = QStringLiteral("Deleting...");
        m_dialogs.message(request);
        return;
    }
    MessageRequest request;
    request.text = recycle ? trashQuestion(plan.files) : permanentDeleteQuestion(plan.files);
    request.title = QStringLiteral("Confirm");
    request.icon = recycle ? MsgIcon::Question : MsgIcon::Warning;
    request.buttons = MsgButtons::YesNo;
    request.defaultButton = recycle ? MsgResult::Yes : MsgResult::No;
    if (m_dialogs.message(request) != MsgResult::Yes)
        return;
    run(std::move(plan));
}

bool FileOperations::renameCurrent(ResultModel& model, int current)
{
    for (;;) {
        if (model.rowCount() == 0 || current < 0 || current >= model.rowCount())
            return false;
        const ResultRow& row = model.rowAt(current);
        const QString name = displayText(row.name);
        QString answer = name;
        if (!m_dialogs.inputText(QStringLiteral("Please type new name for") + LineBreak + name,
                                 QStringLiteral("Rename"), answer))
            answer.clear();

        // A NUL cannot be in a file name either; it would cut the name short.
        if (answer.contains(QChar(0))
            || std::any_of(ForbiddenCharacters.begin(), ForbiddenCharacters.end(),
                           [&](QChar c) { return answer.contains(c); })) {
            MessageRequest request;
            request.text = QStringLiteral("A file name cannot contain any of the following characters:") + LineBreak
                           + QStringLiteral("\\ / : * ? \" <> |");
            request.title = QStringLiteral("Error");
            m_dialogs.message(request);
            continue;
        }
        if (answer.trimmed().isEmpty() || answer == name)
            return false;

        const std::string folder = model.results().folderOf(row);
        const std::string newName = pathBytes(answer);
        const FileOpResult result = renameFileNoReplace(folder + row.name, folder + newName);
        if (!result.ok) {
            showError(QStringLiteral("%1 cannot be renamed to %2: %3").arg(name, answer, result.reason));
            return false;
        }
        model.setRowName(current, newName);
        return true;
    }
}

} // namespace twh
