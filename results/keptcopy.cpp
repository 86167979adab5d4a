// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "results/keptcopy.h"

#include "platform/bytepath.h"
#include "platform/fileops.h"

#include <QCoreApplication>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace twh {

namespace {

// What one open marked file learned from the kept files tried so far.
struct Member {
    int fd = -1;
    FileStamp stamp;
    bool vouched = false;
    std::size_t voucher = 0;
    bool sameFile = false; // one of the kept files is this very file
    QString differs;       // the kept file whose bytes differ, for the reason
    QString unreadable;    // a kept file whose reading failed, with why
};

bool stillSame(int fd, const FileStamp& seen)
{
    struct stat st {};
    return ::fstat(fd, &st) == 0 && FileStamp::of(st) == seen;
}

QString refusalOf(const Member& m, const QString& keptProblem, bool comparedByScan)
{
    if (!m.differs.isEmpty())
        return (comparedByScan
                    ? QCoreApplication::translate("twh::KeptCopy", "no longer equal to its kept copy (%1)")
                    : QCoreApplication::translate("twh::KeptCopy", "not equal to its kept copy (%1)"))
            .arg(m.differs);
    if (!m.unreadable.isEmpty())
        return QCoreApplication::translate("twh::KeptCopy", "its kept copy cannot be read (%1)")
            .arg(m.unreadable);
    if (m.sameFile)
        return sameFileRefusal();
    return QCoreApplication::translate("twh::KeptCopy",
                                       "its kept copy is gone or changed since the scan (%1)")
        .arg(keptProblem);
}

// What became of a kept file, briefly, for the marked file's reason (which already says that
// its kept copy is gone or changed since the scan).
QString keptFileProblem(const QString& reason, int error)
{
    if (error == ENOENT)
        return QCoreApplication::translate("twh::KeptCopy", "gone");
    if (reason == otherFileAtPathReason())
        return QCoreApplication::translate("twh::KeptCopy", "another file is at its path");
    if (reason == changedSinceScanReason())
        return QCoreApplication::translate("twh::KeptCopy", "changed");
    if (reason == notRegularReason())
        return QCoreApplication::translate("twh::KeptCopy", "not a regular file");
    return reason;
}

} // namespace

QString sameFileRefusal()
{
    return QCoreApplication::translate("twh::KeptCopy",
                                       "the same file as its kept copy; deleting it frees no space");
}

KeptCopyVerdicts checkKeptCopies(const std::vector<SeenFile>& marked, const std::vector<SeenFile>& kept,
                                 const std::function<bool()>& keepGoing, bool comparedByScan)
{
    KeptCopyVerdicts verdicts;
    verdicts.refusals.assign(marked.size(), QString());
    verdicts.vouchers.assign(marked.size(), kept.size());
    for (std::size_t first = 0; first < marked.size(); first += MarkedPerPass) {
        const std::size_t end = std::min(marked.size(), first + MarkedPerPass);
        std::vector<Member> members(end - first);
        auto closeAll = [&] {
            for (Member& m : members)
                if (m.fd >= 0)
                    ::close(m.fd);
        };
        std::size_t waiting = 0;
        for (std::size_t i = first; i < end; ++i) {
            if (!keepGoing()) {
                closeAll();
                verdicts.cancelled = true;
                return verdicts;
            }
            struct stat st {};
            int error = 0;
            Member& m = members[i - first];
            m.fd = openUnchanged(marked[i].path, marked[i].seen, st, verdicts.refusals[i], error);
            if (m.fd >= 0) {
                m.stamp = FileStamp::of(st);
                ++waiting;
            }
        }

        QString keptProblem = QCoreApplication::translate("twh::KeptCopy", "none left");
        bool keptProblemSet = false;
        for (std::size_t keptIndex = 0; keptIndex < kept.size(); ++keptIndex) {
            const SeenFile& k = kept[keptIndex];
            if (waiting == 0)
                break;
            if (!keepGoing()) {
                closeAll();
                verdicts.cancelled = true;
                return verdicts;
            }
            struct stat st {};
            QString reason;
            int error = 0;
            const int keptFd = openUnchanged(k.path, k.seen, st, reason, error);
            if (keptFd < 0) {
                if (!keptProblemSet)
                    keptProblem = displayText(k.path) + QStringLiteral(": ") + keptFileProblem(reason, error);
                keptProblemSet = true;
                continue;
            }
            const FileStamp keptStamp = FileStamp::of(st);
            std::vector<int> fds;
            std::vector<Member*> compared;
            for (Member& m : members) {
                if (m.fd < 0 || m.vouched)
                    continue;
                if (m.stamp.identity == keptStamp.identity) {
                    m.sameFile = true;
                    continue;
                }
                fds.push_back(m.fd);
                compared.push_back(&m);
            }
            const std::vector<int> results =
                fds.empty() ? std::vector<int>() : compareWithEach(keptFd, fds, keepGoing);
            // The kept file must still be the file the scan saw after it was read.
            const bool keptSame = stillSame(keptFd, keptStamp);
            ::close(keptFd);
            for (std::size_t c = 0; c < compared.size(); ++c) {
                Member& m = *compared[c];
                if (results[c] == ECANCELED) {
                    closeAll();
                    verdicts.cancelled = true;
                    return verdicts;
                }
                if (!keptSame) {
                    if (!keptProblemSet)
                        keptProblem =
                            displayText(k.path) + QStringLiteral(": ") +
                            QCoreApplication::translate("twh::KeptCopy", "changed while it was compared");
                    keptProblemSet = true;
                } else if (results[c] == 0) {
                    m.vouched = true;
                    m.voucher = keptIndex;
                    --waiting;
                } else if (results[c] == -1) {
                    if (m.differs.isEmpty())
                        m.differs = displayText(k.path);
                } else if (m.unreadable.isEmpty()) {
                    m.unreadable = displayText(k.path) + QStringLiteral(": ") + errorText(results[c]);
                }
            }
        }

        for (std::size_t i = first; i < end; ++i) {
            Member& m = members[i - first];
            if (m.fd < 0)
                continue; // refused when it was opened
            // A marked file written while it was compared is not the file that was compared.
            if (!stillSame(m.fd, m.stamp))
                verdicts.refusals[i] = QCoreApplication::translate(
                    "twh::KeptCopy", "changed since the scan (written while it was checked)");
            else if (!m.vouched)
                verdicts.refusals[i] = refusalOf(m, keptProblem, comparedByScan);
            else
                verdicts.vouchers[i] = m.voucher;
        }
        closeAll();
    }
    return verdicts;
}

} // namespace twh
