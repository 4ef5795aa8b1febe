#include "win32/integrity/Launching.h"

#include "win32/paths/ItemPaths.h"
#include "win32/common/SystemDlls.h"
#include "win32/common/WidePath.h"
#include "core/integrity/FileState.h"
#include "win32/integrity/HeldProgram.h"
#include "core/integrity/Launch.h"
#include "core/integrity/Validation.h"
#include "win32/integrity/Win32ValidationEnvironment.h"
#include "win32/ui/MessageDialog.h"

namespace qd {

namespace {

// Everything up to and including the last backslash: the program's folder.
std::wstring folderOf(const std::wstring& program) {
    return program.substr(0, program.find_last_of(L'\\') + 1);
}

// The shell starts what it is given, with no error UI: a program that cannot
// be started shows nothing, as the launcher promises.
void shellOpen(HWND owner, const std::wstring& program, const LaunchDecision& launch, LaunchAs as) {
    // The program starts in its own folder, handed to the shell: the
    // launcher's own current directory stays where it is.
    const std::wstring folder = folderOf(program);
    const std::wstring parameters = WideFromAnsi(launch.parameters);
    SHELLEXECUTEINFOW info{sizeof(info)};
    // NOASYNC: the process exists when the call returns, and only then may a
    // held program be let go.
    info.fMask = SEE_MASK_FLAG_NO_UI | SEE_MASK_NOASYNC;
    info.hwnd = owner;
    info.lpVerb = as == LaunchAs::Administrator ? L"runas" : L"open";
    info.lpFile = program.c_str();
    info.lpParameters = parameters.c_str();
    info.lpDirectory = folder.c_str();
    info.nShow = launch.showCommand;
    Shell().ShellExecuteExW(&info);
}

// Starts the file that was checked, not whatever its path names by now: a
// folder link in the path re-pointed during the check would start another
// program of the same name. The held file is started by its own path,
// suspended, and let run only when the new process runs that very file.
void startHeldProgram(HWND owner, const ItemTable& table, int row, const THeldProgram& held,
                      const LaunchDecision& launch, LaunchAs as) {
    const std::wstring program = held.FinalPath();
    if (program.empty()) {
        MessageDlg(owner, launchNotCheckedText(table, row), TMsgDlgType::Error, {TMsgDlgBtn::OK},
                   TMsgDlgBtn::OK);
        return;
    }
    // Only the shell elevates, and it starts no process this one could compare.
    if (!held.IsProgramImage() || as == LaunchAs::Administrator)
        return shellOpen(owner, program, launch, as);
    std::wstring commandLine = L"\"" + program + L"\"";
    if (!launch.parameters.empty()) commandLine += L" " + WideFromAnsi(launch.parameters);
    const std::wstring folder = folderOf(program);
    STARTUPINFOW startup{sizeof(startup)};
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = static_cast<WORD>(launch.showCommand);
    PROCESS_INFORMATION created{};
    if (!CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE,
                        CREATE_SUSPENDED, nullptr, folder.c_str(), &startup, &created)) {
        // A program that asks for elevation only the shell can start; the
        // file stays held until its process exists.
        return shellOpen(owner, program, launch, as);
    }
    const UniqueKernelHandle process(created.hProcess), thread(created.hThread);
    if (held.RunsHeldFile(process.get())) {
        ResumeThread(thread.get());
        return;
    }
    TerminateProcess(process.get(), 1);
    MessageDlg(owner, launchRedirectedText(table, row), TMsgDlgType::Error, {TMsgDlgBtn::OK},
               TMsgDlgBtn::OK);
}

} // namespace

void LaunchItem(HWND owner, ItemTable& table, int row, const std::string& launcherFolder,
                const LaunchCheck* check, LaunchAs as) {
    const LaunchDecision launch = decideLaunch(table, row);
    if (launch.action == LaunchDecision::Action::Nothing) return;
    if (launch.action == LaunchDecision::Action::Refuse) {
        MessageDlg(owner, LaunchRefusalText, TMsgDlgType::Error, {TMsgDlgBtn::Abort},
                   TMsgDlgBtn::Abort);
        return;
    }
    const std::string file = ResolveItemPath(launcherFolder, launch.relativePath);
    if (launch.showCommand == 0) return;
    if (namesDevice(file)) {
        MessageDlg(owner, notADiskFileText(table, row), TMsgDlgType::Error, {TMsgDlgBtn::OK},
                   TMsgDlgBtn::OK);
        return;
    }
    if (!check) return shellOpen(owner, WidePath(file), launch, as);
    const THeldProgram held(file);
    if (!held.IsHeld()) {
        MessageDlg(owner, launchNotCheckedText(table, row), TMsgDlgType::Error, {TMsgDlgBtn::OK},
                   TMsgDlgBtn::OK);
        return;
    }
    if (!acceptLaunchDigest(table, row, held.Digest(check->hash))) {
        check->rowDisabled();
        ShowSecurityError(owner, changedFileText(table, row));
        return;
    }
    startHeldProgram(owner, table, row, held, launch, as);
}

} // namespace qd
