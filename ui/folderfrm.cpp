// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/folderfrm.h"

#include "ui/commondlg.h"
#include "ui/locationicons.h"
#include "ui/twips.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMimeDatabase>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QtDebug>

#include <algorithm>

namespace twh {

namespace {

// Places `w` at left / top / width / height twips; a caption wider than that keeps its width.
void place(QWidget* w, int left, int top, int width, int height)
{
    QRect r = twipsRect(left, top, width, height, w);
    r.setWidth(std::max(r.width(), w->sizeHint().width()));
    w->setGeometry(r);
}

} // namespace

const QStringList FolderFrm::DefaultFileTypes{".mp3", ".wma", ".jpg", ".gif", ".exe",
                                              ".zip", ".mpg", ".wav", ".ra",  ".avi"};

FolderFrm::FolderFrm(Dialogs& dialogs, SettingsStore& settings, QWidget* owner)
    : QDialog(owner), m_dialogs(dialogs), m_settings(settings)
{
    setWindowTitle(QStringLiteral("Add/Exclude Folders"));
    setModal(true);

    m_label1 = new QLabel(QStringLiteral("Path :"), this);
    m_label1->setObjectName(QStringLiteral("Label1"));
    m_text1 = new QLineEdit(this);
    m_text1->setObjectName(QStringLiteral("Text1"));
    m_text1->setReadOnly(true); // the folder browser fills it
    m_label1->setBuddy(m_text1);
    m_command2 = new QToolButton(this);
    m_command2->setObjectName(QStringLiteral("Command2"));
    m_command2->setIcon(LocationIcons::browse());
    m_command2->setToolTip(QStringLiteral("Choose Folder to Search"));

    m_check1 = new QCheckBox(QStringLiteral("Include Sub Folders"), this);
    m_check1->setObjectName(QStringLiteral("Check1"));
    m_check1->setChecked(true);

    m_option1 = new QRadioButton(QStringLiteral("Scan All Files"), this);
    m_option1->setObjectName(QStringLiteral("Option1"));
    m_option2 = new QRadioButton(QStringLiteral("Scans the following files"), this);
    m_option2->setObjectName(QStringLiteral("Option2"));
    auto* options = new QButtonGroup(this);
    options->addButton(m_option1);
    options->addButton(m_option2);

    m_fType = new QTreeWidget(this);
    m_fType->setObjectName(QStringLiteral("FType"));
    m_fType->setColumnCount(2);
    m_fType->setHeaderHidden(true);
    m_fType->setRootIsDecorated(false);
    m_fType->setUniformRowHeights(true);
    m_fType->setSelectionMode(QAbstractItemView::SingleSelection);
    m_fType->setAllColumnsShowFocus(true);
    m_fType->header()->setStretchLastSection(true);
    m_fType->setColumnWidth(0, twipsToPixels(1100, this));

    m_cmdFileAdd = new QToolButton(this);
    m_cmdFileAdd->setObjectName(QStringLiteral("cmdFileAdd"));
    m_cmdFileAdd->setIcon(LocationIcons::add());
    m_cmdFileDelete = new QToolButton(this);
    m_cmdFileDelete->setObjectName(QStringLiteral("cmdFileDelete"));
    m_cmdFileDelete->setIcon(LocationIcons::remove());

    m_check2 = new QCheckBox(QStringLiteral("Exclude Folder"), this);
    m_check2->setObjectName(QStringLiteral("Check2"));

    m_cmdOK = new QPushButton(QStringLiteral("OK"), this);
    m_cmdOK->setObjectName(QStringLiteral("cmdOK"));
    m_cmdOK->setDefault(true);
    m_cmdOK->setEnabled(false);

    // Layout, in twips, top to bottom.
    place(m_label1, 120, 210, 600, 300);
    m_text1->setGeometry(twipsRect(720, 180, 4020, 345, this));
    m_command2->setGeometry(twipsRect(4815, 165, 375, 375, this));
    place(m_check1, 120, 690, 3000, 300);
    place(m_option1, 120, 1050, 3000, 300);
    place(m_option2, 120, 1350, 3000, 300);
    m_fType->setGeometry(twipsRect(360, 1710, 4380, 2250, this));
    m_cmdFileAdd->setGeometry(twipsRect(4815, 1710, 375, 375, this));
    m_cmdFileDelete->setGeometry(twipsRect(4815, 2145, 375, 375, this));
    place(m_check2, 120, 4110, 3000, 300);
    m_cmdOK->setGeometry(twipsRect(3990, 4560, 1200, 405, this));
    setFixedSize(twipsSize(5355, 5130, this));

    connect(m_command2, &QToolButton::clicked, this, &FolderFrm::Command2_Click);
    connect(m_check2, &QCheckBox::toggled, this, &FolderFrm::Check2_Click);
    connect(m_option1, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            Option1_Click();
    });
    connect(m_option2, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            Option2_Click();
    });
    connect(m_cmdFileAdd, &QToolButton::clicked, this, &FolderFrm::cmdFileAdd_Click);
    connect(m_cmdFileDelete, &QToolButton::clicked, this, &FolderFrm::cmdFileDelete_Click);
    connect(m_cmdOK, &QPushButton::clicked, this, &FolderFrm::cmdOK_Click);

    Form_Load();
}

void FolderFrm::Form_Load()
{
    if (!LoadFileTypes())
        AddDefaultFileTypes();
    m_option1->setChecked(true); // runs Option1_Click: the list and its buttons start disabled
}

void FolderFrm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (m_activated)
        return;
    m_activated = true;
    // The folder browser opens at once, over the dialog that is now on screen.
    QTimer::singleShot(0, this, &FolderFrm::Command2_Click);
}

QString FolderFrm::pathText() const
{
    return m_text1->text();
}

void FolderFrm::updateOk()
{
    m_cmdOK->setEnabled(!m_text1->text().trimmed().isEmpty());
}

void FolderFrm::Command2_Click()
{
    m_text1->setText(CommonDlg::BrowseForFolder(m_dialogs, QStringLiteral("Choose Folder to Search")));
    updateOk();
}

void FolderFrm::Check2_Click()
{
    const bool exclude = m_check2->isChecked();
    QFont font = m_check2->font();
    font.setBold(exclude);
    m_check2->setFont(font);
    m_check2->resize(std::max(m_check2->width(), m_check2->sizeHint().width()), m_check2->height());
    if (exclude) {
        m_option1->setChecked(true);
        Option1_Click(); // also when "Scan All Files" was chosen already
    }
    m_option1->setEnabled(!exclude);
    m_option2->setEnabled(!exclude);
}

void FolderFrm::Option1_Click()
{
    m_cmdFileAdd->setEnabled(false);
    m_cmdFileDelete->setEnabled(false);
    m_fType->setEnabled(false);
}

void FolderFrm::Option2_Click()
{
    m_cmdFileAdd->setEnabled(true);
    m_cmdFileDelete->setEnabled(true);
    m_fType->setEnabled(true);
    m_fType->viewport()->update();
}

void FolderFrm::cmdFileAdd_Click()
{
    QString answer;
    if (!m_dialogs.inputText(QStringLiteral("Please type File Extention"), QStringLiteral("File Types"),
                             answer))
        answer.clear();
    answer.remove(QLatin1Char('*'));
    answer.remove(QLatin1Char('.'));
    ++m_addCount;
    if (!answer.isEmpty()) {
        const QString extension = QLatin1Char('.') + answer;
        // Typed types go to positions 1, 2, 3, ... in typing order; a position past the end of
        // the list (after cancelled inputs or deletions) puts the type at the end.
        const int index = std::min(m_addCount - 1, m_fType->topLevelItemCount());
        addTypeEntry(index, extension, GetFileTypeName(extension));
    }
    SaveFileTypes();
}

void FolderFrm::cmdFileDelete_Click()
{
    const QList<QTreeWidgetItem*> selected = m_fType->selectedItems();
    if (!selected.isEmpty())
        delete selected.constFirst();
    m_cmdFileDelete->setEnabled(m_fType->topLevelItemCount() > 0);
    SaveFileTypes();
}

void FolderFrm::cmdOK_Click()
{
    Folder = m_text1->text();
    SubFolder = m_check1->isChecked() ? QStringLiteral("Yes") : QStringLiteral("No");
    Exclude = m_check2->isChecked();
    if (m_option1->isChecked()) {
        FileTypes = QStringLiteral("*.*");
    } else {
        QStringList checked;
        for (const TypeEntry& e : typeEntries())
            if (e.checked)
                checked << e.extension;
        if (checked.isEmpty()) {
            FileTypes.clear();
            MessageRequest request;
            request.text = QStringLiteral("Please select at least one file type");
            request.title = QStringLiteral("Error");
            request.buttons = MsgButtons::Ok;
            request.defaultButton = MsgResult::Ok;
            m_dialogs.message(request);
            return;
        }
        FileTypes = checked.join(QLatin1Char(';'));
    }
    accept();
}

std::vector<FolderFrm::TypeEntry> FolderFrm::typeEntries() const
{
    std::vector<TypeEntry> out;
    for (int i = 0; i < m_fType->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = m_fType->topLevelItem(i);
        out.push_back({item->text(0), item->text(1), item->checkState(0) == Qt::Checked});
    }
    return out;
}

void FolderFrm::addTypeEntry(int index, const QString& extension, const QString& description)
{
    auto* item = new QTreeWidgetItem;
    item->setText(0, extension);
    item->setText(1, description);
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
    item->setCheckState(0, Qt::Unchecked);
    m_fType->insertTopLevelItem(index, item);
}

bool FolderFrm::LoadFileTypes()
{
    const SettingsStore::Enumeration section = m_settings.enumerate(SettingsStore::FileTypesSection);
    if (!section.exists)
        return false;
    for (const SettingsStore::Entry& e : section.entries) {
        // extension ";" description; a value without ";" is an extension with no description.
        const qsizetype semicolon = e.text.indexOf(QLatin1Char(';'));
        const QString extension = semicolon < 0 ? e.text : e.text.left(semicolon);
        const QString description = semicolon < 0 ? QString() : e.text.mid(semicolon + 1);
        addTypeEntry(m_fType->topLevelItemCount(), extension, description);
    }
    return true;
}

void FolderFrm::SaveFileTypes()
{
    std::vector<SettingsStore::Entry> entries;
    int position = 0;
    for (const TypeEntry& e : typeEntries())
        entries.push_back({QString::number(++position), e.extension + QLatin1Char(';') + e.description});
    if (!m_settings.replaceSection(SettingsStore::FileTypesSection, entries))
        qWarning().noquote() << "The file types could not be stored:" << m_settings.errorText();
}

void FolderFrm::AddDefaultFileTypes()
{
    for (const QString& extension : DefaultFileTypes)
        addTypeEntry(m_fType->topLevelItemCount(), extension, GetFileTypeName(extension));
}

QString FolderFrm::GetFileTypeName(const QString& path)
{
    const QMimeDatabase db;
    // A bare extension (".mp3") is matched as the name of a file with that extension.
    QString name = QFileInfo(path).fileName();
    if (name.startsWith(QLatin1Char('.')))
        name.prepend(QLatin1String("file"));
    const QMimeType type = db.mimeTypeForFile(name, QMimeDatabase::MatchExtension);
    if (type.isValid() && !type.isDefault())
        return type.comment();
    const QString suffix = QFileInfo(name).suffix();
    return suffix.isEmpty() ? QStringLiteral("File") : suffix.toUpper() + QStringLiteral(" File");
}

} // namespace twh
