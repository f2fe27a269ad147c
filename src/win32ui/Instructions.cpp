/*
 * Shows the built-in instructions in a modal dialog. The resource bytes are read as UTF-8 text,
 * their line ends converted for the edit control, and only OK or Cancel closes it.
 */
#include "win32ui/Instructions.h"

#include "app/ResourceIds.h"
#include "win32ui/Dialogs.h"

namespace tresmic::win32ui {

std::string InstructionsText() {
    HMODULE module = GetModuleHandleW(nullptr);
    HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(IDR_INSTRUCTIONS), MAKEINTRESOURCEW(10));
    HGLOBAL loaded = found != nullptr ? LoadResource(module, found) : nullptr;
    const void* bytes = loaded != nullptr ? LockResource(loaded) : nullptr;
    if (bytes == nullptr) {
        return {};
    }
    // The resource has no terminating null, so its length comes from SizeofResource.
    return std::string(static_cast<const char*>(bytes), SizeofResource(module, found));
}

InstructionsWindow::InstructionsWindow() : DialogHost(IDD_INSTRUCTIONS) {}

bool InstructionsWindow::OnInit() {
    std::string text = InstructionsText();
    if (text.empty()) {
        text = "The instructions are missing from this build.";
    }
    SetItemText(IDC_IN_TEXT, WithCrLf(text));
    // The text opens at its top, not selected.
    SendMessageW(Item(IDC_IN_TEXT), EM_SETSEL, 0, 0);
    SetFocus(Item(IDCANCEL));
    // False because the focus was set on the Cancel button above.
    return false;
}

void InstructionsWindow::OnCommand(int id, int /*code*/) {
    if (id == IDOK || id == IDCANCEL) {
        End(id);
    }
}

void ShowInstructions(HWND owner) {
    InstructionsWindow window;
    window.Run(owner);
}

}  // namespace tresmic::win32ui
