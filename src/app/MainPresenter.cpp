/*
 * Carries out the main window's rules over the parts it is given. Start loads the settings,
 * applies always-on-top, plays the start-up sound and fills the statistics panes. OnCommand maps a
 * command id to a view call, a play command or a private step; it checks the room and order-button
 * tables first, then a switch. The order buttons rewrite the settings record and the
 * configuration, then rearrange the candidate list. expanded_ is the presenter's own state:
 * collapsing flips it and the hint command reads it.
 */
#include "app/MainPresenter.h"

#include <cstdio>
#include <filesystem>

#include "app/PlayController.h"
#include "app/ResourceIds.h"
#include "engine/Dictionary.h"
#include "settings/Config.h"
#include "settings/Paths.h"
#include "settings/WebSettings.h"

namespace tresmic {

namespace {

// Each room command opens RoomAddress of the site address with the room's value.
struct Room {
    int command;
    const char* value;
};
constexpr Room kRooms[] = {{ID_ROOM_TOPICS, "topics"}, {ID_ROOM_TEENS, "teens"},
                           {ID_ROOM_20S, "20s"},       {ID_ROOM_30S, "30s"},
                           {ID_ROOM_40S, "40s"},       {ID_ROOM_50PLUS, "50"}};

struct OrderButton {
    ListOrder order;
    int id;
    const char* name;
};
// The table's order decides Start's loop: if several order flags were set, the first one listed
// here, Random, would get the marked caption.
constexpr OrderButton kOrderButtons[] = {{ListOrder::Random, IDC_ORDER_RANDOM, "Random"},
                                         {ListOrder::Alpha, IDC_ORDER_ALPHA, "Alpha"},
                                         {ListOrder::Length, IDC_ORDER_LENGTH, "Length"}};

bool IsActive(const SettingsRecord& s, ListOrder order) {
    switch (order) {
        case ListOrder::Random:
            return s.RandList;
        case ListOrder::Alpha:
            return s.AlphaList;
        case ListOrder::Length:
            return s.LenList;
    }
    // Reached only for a ListOrder value outside the three cases.
    return false;
}

}  // namespace

MainPresenter::MainPresenter(const MainPresenterParts& parts) : parts_(parts) {}

std::string MainPresenter::OrderCaption(ListOrder order, bool active) {
    for (const OrderButton& b : kOrderButtons) {
        if (b.order == order) {
            // An active caption is framed, so Alpha becomes "- Alpha -". An order missing from the
            // table gives an empty string.
            return active ? std::string("- ") + b.name + " -" : std::string(b.name);
        }
    }
    return {};
}

void MainPresenter::Start() {
    SettingsRecord& s = parts_.settings;
    // The settings are loaded and the window is told before any step below reads s.
    LoadSettings();
    SettingsLoaded();
    // A window on top is also brought to the front when it first shows.
    parts_.view.SetAlwaysOnTop(s.AlwaysOnTop, s.AlwaysOnTop);
    PlayStartupSound();
    // Only the active order's button is marked; the others keep the captions they were made with.
    for (const OrderButton& b : kOrderButtons) {
        if (IsActive(s, b.order)) {
            parts_.view.SetOrderCaption(b.id, OrderCaption(b.order, true));
            break;
        }
    }
    // The statistics panes start at zero and are drawn at once.
    parts_.panes.SetStatusText(kGamesPane, "Games: 0", Redraw::Yes);
    parts_.panes.SetStatusText(kBestPane, "Best: 0", Redraw::Yes);
    parts_.panes.SetStatusText(kTokensPane, "Tokens: 0", Redraw::Yes);
}

void MainPresenter::SettingsLoaded() {
    if (parts_.settings_loaded) {
        parts_.settings_loaded();
    }
}

void MainPresenter::PlayStartupSound() {
    const SettingsRecord& s = parts_.settings;
    // Nothing plays unless the option is on and a sound file is named.
    if (!s.PlaySoundOnStart2 || s.SoundFile.empty()) {
        return;
    }
    const std::string path = ShippedFilePath(s.SoundFile);
    // A missing file is ignored; one that cannot be played fails quietly in the front end.
    std::error_code error;
    // The error_code overload keeps a failing check from throwing; an error counts as no file.
    if (!std::filesystem::is_regular_file(path, error)) {
        return;
    }
    parts_.view.PlaySound(path);
}

bool MainPresenter::OnCommand(int command_id) {
    for (const Room& room : kRooms) {
        if (command_id == room.command) {
            parts_.view.OpenAddress(RoomAddress(LoadWebSettings().SiteURL, room.value));
            return true;
        }
    }
    for (const OrderButton& b : kOrderButtons) {
        if (command_id == b.id) {
            RunOrderCommand(b.order);
            return true;
        }
    }
    switch (command_id) {
        case IDC_AUTOPLAY:
            parts_.play.ToggleAutoPlay();
            return true;
        case IDC_SHOW_HINT:
            // Collapsed, there is no board display to show the hint on.
            if (expanded_) {
                parts_.play.ShowHint();
            }
            return true;
        case IDC_PLAY_HINT:
            parts_.play.PlayHint();
            return true;
        case ID_OPTIONS:
        case ID_TRAY_OPTIONS:
            // Only OK in the options dialog reloads the settings; the other two dialogs' results
            // are ignored.
            if (parts_.view.RunDialog(IDD_OPTIONS)) {
                OnOptionsAccepted();
            }
            return true;
        case ID_DICTIONARY_EDITOR:
            parts_.view.RunDialog(IDD_DICTIONARY_EDITOR);
            return true;
        case ID_REQUEST_FEATURE:
            parts_.view.OpenAddress(LoadWebSettings().ContactURL);
            return true;
        case ID_ABOUT:
            parts_.view.RunDialog(IDD_ABOUT);
            return true;
        case ID_WEBSITE:
            parts_.view.OpenAddress(LoadWebSettings().WebsiteURL);
            return true;
        case ID_INSTRUCTIONS:
            parts_.view.ShowInstructions();
            return true;
        case ID_BUG_REPORT:
            parts_.view.ShowBugReport("hlpmenu");
            return true;
        case ID_RESTORE:
            parts_.view.RestoreFromTray();
            return true;
        case ID_EXIT:
            parts_.view.Close();
            return true;
        case ID_DEFINITION:
            ShowDefinition();
            return true;
        case ID_REMOVE_FROM_DICTIONARY:
            RemoveSelectedWord();
            return true;
        case IDC_COLLAPSE:
            CollapseOrExpand();
            return true;
        // An unknown id returns false so the window can handle it itself.
        default:
            return false;
    }
}

void MainPresenter::OnCandidateDoubleClick() {
    parts_.play.PlayHint();
}

void MainPresenter::OnOptionsAccepted() {
    LoadSettings();
    SettingsLoaded();
    // The new layer, without bringing the window to the front.
    parts_.view.SetAlwaysOnTop(parts_.settings.AlwaysOnTop, false);
}

// The direction of Alpha and Length turns at every click; the direction is written right after
// the three order flags, the order the file has always had.
void MainPresenter::RunOrderCommand(ListOrder order) {
    // Alpha and Length flip their direction even when they are already active, so a second click
    // reverses the list; Random has no direction.
    SettingsRecord& s = parts_.settings;
    if (order == ListOrder::Alpha) {
        s.A_Ascend = !s.A_Ascend;
    } else if (order == ListOrder::Length) {
        s.L_Ascend = !s.L_Ascend;
    }
    s.RandList = order == ListOrder::Random;
    s.AlphaList = order == ListOrder::Alpha;
    s.LenList = order == ListOrder::Length;
    const CConfig config;
    config.Write(keys::RandList, s.RandList ? 1 : 0);
    config.Write(keys::AlphaList, s.AlphaList ? 1 : 0);
    config.Write(keys::LenList, s.LenList ? 1 : 0);
    ShowOrderCaptions();
    if (order == ListOrder::Alpha) {
        config.Write(keys::A_Ascend, s.A_Ascend ? 1 : 0);
    } else if (order == ListOrder::Length) {
        config.Write(keys::L_Ascend, s.L_Ascend ? 1 : 0);
    }
    // The list is arranged last, once the record holds the new flags and direction.
    ArrangeCandidates(parts_.list, order);
}

void MainPresenter::ShowOrderCaptions() {
    for (const OrderButton& b : kOrderButtons) {
        parts_.view.SetOrderCaption(b.id,
                                    OrderCaption(b.order, IsActive(parts_.settings, b.order)));
    }
}

void MainPresenter::CollapseOrExpand() {
    expanded_ = !expanded_;
    CollapseChange change;
    change.expanded = expanded_;
    // When collapsing, the shift is -232: the buttons and the window's height move up by 232
    // pixels.
    change.shift_px = expanded_ ? kCollapseShiftPx : -kCollapseShiftPx;
    // Collapsed, the board is hidden: there is nothing to show a hint on.
    change.show_hint_enabled = expanded_ && !parts_.flags.AutoPlayActive;
    // The caption names what the next click does.
    change.caption = expanded_ ? "Collapse" : "Expand";
    parts_.view.ShowCollapse(change);
}

void MainPresenter::OnMinimised() {
    if (parts_.settings.MinimizeToTray) {
        // Hiding waits kTrayHideDelayMs; OnTimer does the hiding when the timer fires.
        parts_.timers.Arm(kTrayTimer, kTrayHideDelayMs);
    }
}

bool MainPresenter::OnTimer(int timer_id) {
    if (timer_id != kTrayTimer) {
        return false;
    }
    // The timer is killed before hiding, so it fires only once per minimise.
    parts_.timers.Kill(kTrayTimer);
    parts_.view.HideToTray();
    return true;
}

void MainPresenter::ShowDefinition() {
    const int selected = parts_.list.GetSelection();
    // With nothing selected (-1), no address is opened.
    if (selected < 0) {
        return;
    }
    parts_.view.OpenAddress(
        DefinitionAddress(LoadWebSettings().DictionaryURL, parts_.list.GetCandidate(selected)));
}

void MainPresenter::RemoveSelectedWord() {
    const int selected = parts_.list.GetSelection();
    if (selected < 0) {
        return;
    }
    const std::string word = parts_.list.GetCandidate(selected);
    // The worker walks the dictionary block; the user may try again once it is done.
    if (parts_.engine.EngineBusy()) {
        return;
    }
    RemoveWord(word);
    // A failed save is only reported on stderr; the list entry is removed anyway.
    if (!SaveDictionary("")) {
        std::fprintf(stderr, "tresmic: the dictionary could not be saved after removing %s\n",
                     word.c_str());
    }
    parts_.list.DeleteCandidate(selected);
    // Selecting the same index puts the selection on the entry that moved up into the removed
    // one's place, where there is one.
    parts_.list.SetSelection(selected);
}

}  // namespace tresmic
