// The main window's commands: the menus, the tray menu, the candidate list's context menu and
// collapsing.
#include <QMenu>
#include <QSystemTrayIcon>

#include "engine/Dictionary.h"
#include "settings/Settings.h"
#include "settings/WebSettings.h"
#include "ui/CAboutDlg.h"
#include "ui/CBaseTemplateDlg.h"
#include "ui/CProgramOptions.h"
#include "ui/DictionaryEditor.h"
#include "ui/ResourceIds.h"
#include "ui/SupportLibrary.h"

namespace tresmic::ui {

namespace {

constexpr int kCollapseDelta = 232;

struct Room {
    int command;
    const char* value;
};
constexpr Room kRooms[] = {{kRoomTopicsCommand, "topics"}, {kRoomTeensCommand, "teens"},
                           {kRoom20sCommand, "20s"},       {kRoom30sCommand, "30s"},
                           {kRoom40sCommand, "40s"},       {kRoom50PlusCommand, "50"}};

}  // namespace

void CBaseTemplateDlg::OnCommand(int command_id) {
    for (const Room& room : kRooms) {
        if (command_id == room.command) {
            OpenWebAddress(RoomAddress(LoadWebSettings().SiteURL, room.value));
            return;
        }
    }
    switch (command_id) {
        case kOptionsCommand:
        case kTrayOptionsCommand:
            RunOptionsDialog();
            break;
        case kDictionaryEditorCommand: {
            DictionaryEditor editor(this);
            editor.exec();
            break;
        }
        case kRequestFeatureCommand:
            RequestAFeature();
            break;
        case kAboutCommand: {
            CAboutDlg about(this);
            about.exec();
            break;
        }
        case kWebsiteCommand:
            Forum();
            break;
        case kInstructionsCommand:
            HelpFile(this);
            break;
        case kBugReportCommand:
            BugReport("hlpmenu", gameScreen().GameWindow(), services_.desktop, this);
            break;
        case kRestoreCommand:
            RestoreFromTray();
            break;
        case kExitCommand:
            close();
            break;
        case kDefinitionCommand:
            ShowDefinition();
            break;
        case kRemoveFromDictionaryCommand:
            RemoveSelectedWord();
            break;
        case kCollapseButtonId:
            CollapseOrExpand();
            break;
        default:
            break;
    }
}

void CBaseTemplateDlg::RunOptionsDialog() {
    CProgramOptions options(this);
    if (options.exec() != QDialog::Accepted) {
        return;
    }
    LoadSettings();
    // The new layer, without bringing the window to the front.
    const bool visible = isVisible();
    setWindowFlag(Qt::WindowStaysOnTopHint, Settings.AlwaysOnTop);
    broughtToFront_ = true;
    if (visible) {
        show();
    }
}

void CBaseTemplateDlg::ShowDefinition() {
    const int selected = candidateList_->GetSelection();
    if (selected < 0) {
        return;
    }
    OpenWebAddress(
        DefinitionAddress(LoadWebSettings().DictionaryURL, candidateList_->GetCandidate(selected)));
}

void CBaseTemplateDlg::RemoveSelectedWord() {
    const int selected = candidateList_->GetSelection();
    if (selected < 0) {
        return;
    }
    const std::string word = candidateList_->GetCandidate(selected);
    // The worker walks the dictionary block; the user may try again once it is done.
    if (engineBinding_.EngineBusy()) {
        return;
    }
    RemoveWord(word);
    if (!SaveDictionary("")) {
        qWarning("tresmic: the dictionary could not be saved after removing %s", word.c_str());
    }
    candidateList_->DeleteCandidate(selected);
    candidateList_->SetSelection(selected);
}

void CBaseTemplateDlg::CollapseOrExpand() {
    setCollapseDelta(kCollapseDelta);
    const int delta = expanded() ? -kCollapseDelta : kCollapseDelta;
    for (QWidget* button :
         {static_cast<QWidget*>(autoPlayButton()), static_cast<QWidget*>(showHintButton()),
          static_cast<QWidget*>(playHintButton()), static_cast<QWidget*>(collapseButton())}) {
        button->move(button->x(), button->y() + delta);
    }
    // The window is its menu and its client area: it follows the client's height.
    client()->setFixedHeight(client()->height() + delta);
    if (expanded()) {
        boardDisplay_->hide();
        showHintButton()->setEnabled(false);
        collapseButton()->setText(QStringLiteral("Expand"));
        setExpanded(false);
    } else {
        boardDisplay_->show();
        showHintButton()->setEnabled(!flags_.AutoPlayActive);
        collapseButton()->setText(QStringLiteral("Collapse"));
        setExpanded(true);
    }
    ShowCollapseState(expanded());
}

void CBaseTemplateDlg::RestoreFromTray() {
    showNormal();
    RemoveTrayIcon();
}

QMenu* CBaseTemplateDlg::TrayMenu() {
    if (!trayMenu_) {
        trayMenu_ = std::make_unique<QMenu>();
        trayMenu_->setObjectName(QString::number(kTrayMenuId));
        AddCommandItems(trayMenu_.get(), {{"Restore", kRestoreCommand},
                                          {nullptr, 0},
                                          {"Options", kTrayOptionsCommand},
                                          {nullptr, 0},
                                          {"Exit", kExitCommand}});
    }
    return trayMenu_.get();
}

}  // namespace tresmic::ui
