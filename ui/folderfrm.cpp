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

const QStringList FolderFrm::DefaultFileTypes{".mp3", ".wma", ".jpg", ".gif", ".exe",
                                              ".zip", ".mpg", ".wav", ".ra",  ".avi"};

FolderFrm::FolderFrm(Dialogs& dialogs, SettingsStore& settings, QWidget* owner)
    : QDialog(owner), m_dialogs(dialogs), m_settings(settings)
{
    setWindowTitle(tr("Add/Exclude Folders"));
    setModal(true);

    m_label1 = new QLabel(tr("Path :"), this);
    m_label1->setObjectName(QStringLiteral("Label1"));
    m_text1 = new QLineEdit(this);
    m_text1->setObjectName(QStringLiteral("Text1"));
    // The folder browser fills it; a path can also be typed or pasted.
    m_text1->setAccessibleName(tr("Path"));
    m_label1->setBuddy(m_text1);
    m_command2 = new QToolButton(this);
    m_command2->setObjectName(QStringLiteral("Command2"));
    m_command2->setIcon(LocationIcons::browse());
    m_command2->setToolTip(tr("Choose Folder to Search"));
    m_command2->setAccessibleName(m_command2->toolTip());

    m_check1 = new QCheckBox(tr("Include Sub Folders"), this);
    m_check1->setObjectName(QStringLiteral("Check1"));
    m_check1->setChecked(true);

    m_option1 = new QRadioButton(tr("Scan All Files"), this);
    m_option1->setObjectName(QStringLiteral("Option1"));
    m_option2 = new QRadioButton(tr("Scans the following files"), this);
    m_option2->setObjectName(QStringLiteral("Option2"));
    auto* options = new QButtonGroup(this);
    options->addButton(m_option1);
    options->addButton(m_option2);

    m_fType = new QTreeWidget(this);
    m_fType->setObjectName(QStringLiteral("FType"));
    m_fType->setAccessibleName(tr("File Types"));
    m_fType->setColumnCount(2);
    // Not shown, but a screen reader names the columns by them.
    m_fType->setHeaderLabels({tr("Extension"), tr("Type")});
    m_fType->setHeaderHidden(true);
    m_fType->setRootIsDecorated(false);
    m_fType->setUniformRowHeights(true);
    m_fType->setSelectionMode(QAbstractItemView::SingleSelection);
    m_fType->setAllColumnsShowFocus(true);
    m_fType->header()->setStretchLastSection(true);

    m_cmdFileAdd = new QToolButton(this);
    m_cmdFileAdd->setObjectName(QStringLiteral("cmdFileAdd"));
    m_cmdFileAdd->setIcon(LocationIcons::add());
    m_cmdFileAdd->setToolTip(tr("Add a file type"));
    m_cmdFileAdd->setAccessibleName(m_cmdFileAdd->toolTip());
    m_cmdFileDelete = new QToolButton(this);
    m_cmdFileDelete->setObjectName(QStringLiteral("cmdFileDelete"));
    m_cmdFileDelete->setIcon(LocationIcons::remove());
    m_cmdFileDelete->setToolTip(tr("Delete the selected file type"));
    m_cmdFileDelete->setAccessibleName(m_cmdFileDelete->toolTip());

    m_check2 = new QCheckBox(tr("Exclude Folder"), this);
    m_check2->setObjectName(QStringLiteral("Check2"));

    m_check3 = new QCheckBox(tr("Reference Folder"), this);
    m_check3->setObjectName(QStringLiteral("Check3"));
    m_check3->setToolTip(tr("Files here are compared, but never marked or changed"));
    m_check3->setAccessibleName(m_check3->text().remove(QLatin1Char('&')));

    m_check4 = new QCheckBox(tr("Stay on this file system"), this);
    m_check4->setObjectName(QStringLiteral("Check4"));
    m_check4->setToolTip(tr("Folders on other drives, shares or mounts below this folder are not searched"));

    m_label2 = new QLabel(tr("Exclude names :"), this);
    m_label2->setObjectName(QStringLiteral("Label2"));
    m_text2 = new QLineEdit(this);
    m_text2->setObjectName(QStringLiteral("Text2"));
    m_text2->setAccessibleName(tr("Exclude names"));
    m_text2->setPlaceholderText(QStringLiteral("*.tmp;node_modules"));
    m_text2->setToolTip(
        tr("Files and folders whose name matches one of these patterns, separated by \";\", are "
           "left out (* any text, ? one character)"));
    m_label2->setBuddy(m_text2);

    m_cmdOK = new QPushButton(tr("OK"), this);
    m_cmdOK->setObjectName(QStringLiteral("cmdOK"));
    m_cmdOK->setDefault(true);
    m_cmdOK->setEnabled(false);

    // Layout, in twips, top to bottom, at the screen's dpi enlarged as far as the desktop's font
    // needs for every caption to fit its place (the main window grows the same way).
    const qreal screenDpi = logicalDpiY() > 0 ? qreal(logicalDpiY()) : 96.0;
    qreal scale = 1.0;
    auto need = [&](qreal pixels, int twips) {
        scale = std::max(scale, pixels / (twips * screenDpi / 1440.0));
    };
    need(m_label1->sizeHint().width() + 6, 600);
    need(m_label2->sizeHint().width() + 6, 1800);
    for (QWidget* w :
         {static_cast<QWidget*>(m_check1), static_cast<QWidget*>(m_option1), static_cast<QWidget*>(m_option2),
          static_cast<QWidget*>(m_check2), static_cast<QWidget*>(m_check4)}) {
        need(w->sizeHint().width(), 4620);
        need(w->sizeHint().height(), 300);
    }
    need(m_text1->sizeHint().height(), 345);
    need(m_cmdOK->sizeHint().width(), 1200);
    need(m_cmdOK->sizeHint().height(), 405);
    m_dpi = screenDpi * scale;
    auto rect = [this](int left, int top, int width, int height) {
        return QRect(twipsToPixels(left, m_dpi), twipsToPixels(top, m_dpi), twipsToPixels(width, m_dpi),
                     twipsToPixels(height, m_dpi));
    };
    // A caption wider than its place keeps its width.
    auto place = [&](QWidget* w, int left, int top, int width, int height) {
        QRect r = rect(left, top, width, height);
        r.setWidth(std::max(r.width(), w->sizeHint().width()));
        w->setGeometry(r);
    };
    m_fType->setColumnWidth(0, twipsToPixels(1100, m_dpi));
    place(m_label1, 120, 210, 600, 300);
    m_text1->setGeometry(rect(720, 180, 4020, 345));
    m_command2->setGeometry(rect(4815, 165, 375, 375));
    place(m_check1, 120, 690, 3000, 300);
    place(m_option1, 120, 1050, 3000, 300);
    place(m_option2, 120, 1350, 3000, 300);
    m_fType->setGeometry(rect(360, 1710, 4380, 2250));
    m_cmdFileAdd->setGeometry(rect(4815, 1710, 375, 375));
    m_cmdFileDelete->setGeometry(rect(4815, 2145, 375, 375));
    place(m_check2, 120, 4110, 3000, 300);
    place(m_check3, 120, 4440, 3000, 300);
    place(m_check4, 120, 4770, 3000, 300);
    place(m_label2, 120, 5160, 1800, 300);
    m_text2->setGeometry(rect(1920, 5130, 3270, 345));
    m_cmdOK->setGeometry(rect(3990, 5640, 1200, 405));
    setFixedSize(twipsToPixels(5355, m_dpi), twipsToPixels(6210, m_dpi));

    connect(m_command2, &QToolButton::clicked, this, &FolderFrm::Command2_Click);
    connect(m_text1, &QLineEdit::textEdited, this, &FolderFrm::updateOk);
    connect(m_check2, &QCheckBox::toggled, this, &FolderFrm::Check2_Click);
    connect(m_check3, &QCheckBox::toggled, this, &FolderFrm::Check3_Click);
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
    if (m_pathGiven)
        return;
    // The folder browser opens at once, over the dialog that is now on screen.
    QTimer::singleShot(0, this, &FolderFrm::Command2_Click);
}

void FolderFrm::setPath(const QString& path)
{
    m_text1->setText(path);
    m_pathGiven = true;
    updateOk();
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
    m_text1->setText(CommonDlg::BrowseForFolder(m_dialogs, tr("Choose Folder to Search")));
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
        m_check3->setChecked(false); // an excluded folder is not a reference one
        m_option1->setChecked(true);
        Option1_Click(); // also when "Scan All Files" was chosen already
    }
    m_option1->setEnabled(!exclude);
    m_option2->setEnabled(!exclude);
    m_check4->setEnabled(!exclude);
    m_text2->setEnabled(!exclude);
}

void FolderFrm::Check3_Click()
{
    if (m_check3->isChecked())
        m_check2->setChecked(false);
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
    if (!m_dialogs.inputText(tr("Please type File Extention"), tr("File Types"), answer))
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
    SubFolders = m_check1->isChecked();
    Exclude = m_check2->isChecked();
    Reference = !Exclude && m_check3->isChecked();
    OneFileSystem = !Exclude && m_check4->isChecked();
    ExcludeNames = Exclude ? QString() : m_text2->text().trimmed();
    AllTypes = m_option1->isChecked();
    FileTypes.clear();
    if (!AllTypes) {
        QStringList checked;
        for (const TypeEntry& e : typeEntries())
            if (e.checked)
                checked << e.extension;
        if (checked.isEmpty()) {
            MessageRequest request;
            request.text = tr("Please select at least one file type");
            request.title = tr("Error");
            request.buttons = MsgButtons::Ok;
            request.defaultButton = MsgResult::Ok;
            m_dialogs.message(request);
            return;
        }
        FileTypes = checked;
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
