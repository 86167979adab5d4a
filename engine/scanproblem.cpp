// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "engine/scanproblem.h"

#include "platform/bytepath.h"

#include <QCoreApplication>

#include <cerrno>
#include <cstring>

namespace twh {

QString ScanProblem::reason() const
{
    switch (kind) {
    case Kind::Vanished:
        return QCoreApplication::translate("twh::ScanProblem", "vanished during the scan");
    case Kind::Changed:
        return QCoreApplication::translate("twh::ScanProblem", "changed during the scan");
    case Kind::OutOfDescriptors:
        return QCoreApplication::translate("twh::ScanProblem", "not compared: too many open files");
    case Kind::PartFileRemoved:
        return QCoreApplication::translate("twh::ScanProblem",
                                           "left by an interrupted file command; removed");
    case Kind::PartFileLeft:
        if (error == 0)
            return QCoreApplication::translate(
                "twh::ScanProblem",
                "left by an interrupted file command; not removed in a reference location");
        return QCoreApplication::translate("twh::ScanProblem",
                                           "left by an interrupted file command; could not be removed: %1")
            .arg(QString::fromLocal8Bit(std::strerror(error)));
    case Kind::NotAPicture:
        return QCoreApplication::translate("twh::ScanProblem", "not a picture that can be read");
    case Kind::Unreadable:
        break;
    }
    return QString::fromLocal8Bit(std::strerror(error));
}

QString ScanProblem::text() const
{
    return displayText(path) + QStringLiteral(": ") + reason();
}

ScanProblem problemFromError(std::string path, int error)
{
    ScanProblem problem;
    problem.path = std::move(path);
    if (error == ENOENT || error == ENOTDIR)
        problem.kind = ScanProblem::Kind::Vanished;
    else if (error == EMFILE || error == ENFILE)
        problem.kind = ScanProblem::Kind::OutOfDescriptors;
    else if (error == ESTALE)
        problem.kind = ScanProblem::Kind::Changed;
    else
        problem.error = error;
    return problem;
}

} // namespace twh
