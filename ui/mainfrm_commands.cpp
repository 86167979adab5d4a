// The commands of the main window whose work is done elsewhere: the switches, the file
// operations and the exports (results/), and the slots of the session files, marking and the
// shell actions. A slot with an empty body has its command still to come.
#include "ui/mainfrm.h"

#include "platform/dialogs.h"
#include "results/exportcommands.h"
#include "results/fileoperations.h"
#include "results/resultmodel.h"
#include "results/toolbardispatch.h"
#include "session/settingsstore.h"
#include "ui/mainfrmcommandhost.h"

#include <QAction>
#include <QLabel>
#include <QTreeView>

namespace twh {

void MainFrm::MNewSession_Click() {}
void MainFrm::MLoadSession_Click() {}
void MainFrm::MSaveSession_Click() {}

void MainFrm::MHTML_Click()
{
    HtmlPageHeader header;
    header.filesPanel = panel(3)->text();
    header.duplicatesPanel = panel(2)->text();
    exportHtmlCommand(*m_resultModel, header, m_dialogs, *m_commandHost);
}

void MainFrm::MCSV_Click()
{
    exportCsvCommand(*m_resultModel, m_dialogs, *m_commandHost);
}

// The viewer switch: off turns on; on turns off and closes the viewer. Either way the new state
// is stored; a store that cannot be written is reported, as the recycle switch does.
void MainFrm::MPicViewer_Click()
{
    const int next =
        m_viewerImage == SettingsStore::DisplayOff ? SettingsStore::DisplayOn : SettingsStore::DisplayOff;
    setViewerImage(next);
    if (!m_settings.saveDisplay(next)) {
        MessageRequest error;
        error.text = QStringLiteral("The setting \"Show Picture Viewer\" could not be saved: ") + m_settings.errorText();
        error.title = QStringLiteral("Error");
        error.icon = MsgIcon::Warning;
        m_dialogs.message(error);
    }
}

void MainFrm::MSendToRecycleBin_Click()
{
    setRecycleImage(toggleRecycleSwitch(m_recycleImage, m_dialogs, m_settings));
}

void MainFrm::MCopyMarkFiles_Click()
{
    m_fileOperations->copyMarked(*m_resultModel);
}

void MainFrm::MMoveSelected_Click()
{
    m_fileOperations->moveMarked(*m_resultModel);
}

void MainFrm::MDelete_Click()
{
    m_fileOperations->deleteMarked(*m_resultModel, recycleSwitchOn(m_recycleImage));
}

void MainFrm::MRename_Click()
{
    m_fileOperations->renameCurrent(*m_resultModel, currentRow());
}

void MainFrm::MOpenFile_Click() {}
void MainFrm::MOpenFolder_Click() {}
void MainFrm::MCopyPath_Click() {}
void MainFrm::MFileProperties_Click() {}

// The display position of the result list's current row, or -1 when it has none.
int MainFrm::currentRow() const
{
    const QModelIndex current = m_RLV->currentIndex();
    return current.isValid() ? current.row() : -1;
}

} // namespace twh
