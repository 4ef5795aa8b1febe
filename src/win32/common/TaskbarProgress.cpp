#include "win32/common/TaskbarProgress.h"

#include "win32/common/SystemDlls.h"

namespace qd {

namespace {

// CLSID_TaskbarList, spelt out rather than taken from the uuid library.
constexpr CLSID TaskbarListClass = {
    0x56fdf344, 0xfd6d, 0x11d0, {0x95, 0x8a, 0x00, 0x60, 0x97, 0xc9, 0xa0, 0x90}};

} // namespace

TTaskbarProgress::~TTaskbarProgress() {
    if (!list_) return;
    Clear();
    list_->Release();
}

void TTaskbarProgress::Set(ULONGLONG done, ULONGLONG total) {
    if (!made_) {
        made_ = true;
        const ComObjectsApi* com = ComObjects();
        if (!com) return;
        // The shell's objects need COM on this thread; it stays for the rest
        // of the run, as the screen readers' objects keep it too.
        com->CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        void* made = nullptr;
        if (FAILED(com->CoCreateInstance(TaskbarListClass, nullptr, CLSCTX_INPROC_SERVER,
                                         __uuidof(ITaskbarList3), &made)))
            return;
        list_ = static_cast<ITaskbarList3*>(made);
        if (FAILED(list_->HrInit())) {
            list_->Release();
            list_ = nullptr;
            return;
        }
    }
    // A value turns the bar on again after a Clear.
    if (list_) list_->SetProgressValue(window_, done, total);
}

void TTaskbarProgress::Clear() {
    if (list_) list_->SetProgressState(window_, TBPF_NOPROGRESS);
}

} // namespace qd
