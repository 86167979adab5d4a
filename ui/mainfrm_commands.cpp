// The commands of the main window whose behaviour belongs to the session files, the result
// list, marking, the file operations, the shell actions and the exports. Each menu entry and
// toolbar button is connected to its slot here; a slot with an empty body has its command
// still to come.
#include "ui/mainfrm.h"

#include <QAction>

namespace twh {

void MainFrm::MNewSession_Click() {}
void MainFrm::MLoadSession_Click() {}
void MainFrm::MSaveSession_Click() {}

void MainFrm::MHTML_Click() {}
void MainFrm::MCSV_Click() {}

// The switches keep their state until their toggles are in: the menu's own check flip is undone.
void MainFrm::MPicViewer_Click()
{
    setViewerImage(m_viewerImage);
}

void MainFrm::MSendToRecycleBin_Click()
{
    setRecycleImage(m_recycleImage);
}

void MainFrm::MNone_Click() {}
void MainFrm::MMarkAll_Click() {}
void MainFrm::MMarkingSelected_Click() {}
void MainFrm::mnuUnMarkSelected_Click() {}
void MainFrm::MMarkFolder_Click() {}
void MainFrm::MMarkAllDuplicates_Click() {}

void MainFrm::MCopyMarkFiles_Click() {}
void MainFrm::MMoveSelected_Click() {}
void MainFrm::MDelete_Click() {}
void MainFrm::MRename_Click() {}

void MainFrm::MOpenFile_Click() {}
void MainFrm::MOpenFolder_Click() {}
void MainFrm::MCopyPath_Click() {}
void MainFrm::MFileProperties_Click() {}

} // namespace twh
