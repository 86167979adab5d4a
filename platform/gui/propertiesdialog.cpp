// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/gui/propertiesdialog.h"

#include "platform/bytepath.h"
#include "platform/shellfile.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLocale>
#include <QMimeType>
#include <QVBoxLayout>

#include <cerrno>
#include <cstring>
#include <vector>

#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace twh {

namespace {

QString timeText(const struct timespec& t)
{
    const QDateTime moment = QDateTime::fromSecsSinceEpoch(static_cast<qint64>(t.tv_sec));
    return QLocale().toString(moment, QLocale::LongFormat);
}

QString userName(uid_t uid)
{
    std::vector<char> buffer(16384);
    struct passwd entry {};
    struct passwd* found = nullptr;
    if (::getpwuid_r(uid, &entry, buffer.data(), buffer.size(), &found) == 0 && found)
        return QString::fromLocal8Bit(found->pw_name) + QStringLiteral(" (%1)").arg(uid);
    return QString::number(uid);
}

QString groupName(gid_t gid)
{
    std::vector<char> buffer(16384);
    struct group entry {};
    struct group* found = nullptr;
    if (::getgrgid_r(gid, &entry, buffer.data(), buffer.size(), &found) == 0 && found)
        return QString::fromLocal8Bit(found->gr_name) + QStringLiteral(" (%1)").arg(gid);
    return QString::number(gid);
}

QString kindText(mode_t mode)
{
    if (S_ISREG(mode))
        return QCoreApplication::translate("twh::PropertiesDialog", "File");
    if (S_ISDIR(mode))
        return QCoreApplication::translate("twh::PropertiesDialog", "Folder");
    if (S_ISLNK(mode))
        return QCoreApplication::translate("twh::PropertiesDialog", "Symbolic link");
    if (S_ISFIFO(mode))
        return QCoreApplication::translate("twh::PropertiesDialog", "Named pipe");
    if (S_ISSOCK(mode))
        return QCoreApplication::translate("twh::PropertiesDialog", "Socket");
    return QCoreApplication::translate("twh::PropertiesDialog", "Device");
}

} // namespace

PropertiesDialog::PropertiesDialog(const std::string& path, QWidget* parent) : QDialog(parent)
{
    const std::size_t slash = path.rfind('/');
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    setWindowTitle(displayText(name) + QCoreApplication::translate("twh::PropertiesDialog", " Properties"));
    // Wide enough for a long date and a size in bytes on one line each.
    setMinimumWidth(fontMetrics().averageCharWidth() * 64);

    auto* layout = new QVBoxLayout(this);
    m_form = new QFormLayout;
    layout->addLayout(m_form);
    addRow(QCoreApplication::translate("twh::PropertiesDialog", "Name"), displayText(name));
    addRow(QCoreApplication::translate("twh::PropertiesDialog", "Folder"), displayText(parentFolder(path)));

    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) {
        addRow(QCoreApplication::translate("twh::PropertiesDialog", "Error"),
               QString::fromLocal8Bit(std::strerror(errno)));
    } else {
        const QMimeType type = mimeTypeOfFile(path);
        addRow(QCoreApplication::translate("twh::PropertiesDialog", "Kind"), kindText(st.st_mode));
        if (type.isValid())
            addRow(QCoreApplication::translate("twh::PropertiesDialog", "Type"),
                   type.comment() + QStringLiteral(" (") + type.name() + QLatin1Char(')'));
        addRow(QCoreApplication::translate("twh::PropertiesDialog", "Size"),
               sizeText(static_cast<unsigned long long>(st.st_size)));
        addRow(QCoreApplication::translate("twh::PropertiesDialog", "Modified"), timeText(st.st_mtim));
        addRow(QCoreApplication::translate("twh::PropertiesDialog", "Accessed"), timeText(st.st_atim));
        addRow(QCoreApplication::translate("twh::PropertiesDialog", "Changed"), timeText(st.st_ctim));
        addRow(QCoreApplication::translate("twh::PropertiesDialog", "Owner"), userName(st.st_uid));
        addRow(QCoreApplication::translate("twh::PropertiesDialog", "Group"), groupName(st.st_gid));
        addRow(QCoreApplication::translate("twh::PropertiesDialog", "Permissions"),
               permissionsText(st.st_mode));
    }

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

void PropertiesDialog::addRow(const QString& label, const QString& value)
{
    auto* text = new QLabel(value, this);
    text->setObjectName(label);
    text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    text->setTextFormat(Qt::PlainText);
    // Only the name and the folder may be long; the other values fit on one line.
    text->setWordWrap(label == QLatin1String("Name") || label == QLatin1String("Folder"));
    m_form->addRow(label + QLatin1Char(':'), text);
}

QString PropertiesDialog::value(const QString& label) const
{
    const auto* text = findChild<QLabel*>(label, Qt::FindDirectChildrenOnly);
    return text ? text->text() : QString();
}

QString PropertiesDialog::sizeText(unsigned long long bytes)
{
    const QLocale locale;
    return locale.formattedDataSize(static_cast<qint64>(bytes)) + QStringLiteral(" (") +
           locale.toString(bytes) + QCoreApplication::translate("twh::PropertiesDialog", " bytes)");
}

} // namespace twh
