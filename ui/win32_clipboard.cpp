#include "ui/win32_clipboard.h"

#include <windows.h>

#include <cstddef>
#include <cstring>
#include <limits>
#include <new>

namespace quiztidy::win32 {
namespace {

// The window this program opens the clipboard with. What it puts there needs
// an owner: opened without one, EmptyClipboard leaves the clipboard ownerless,
// and SetClipboardData may then refuse the text. Reading opens with it too, so
// that no other opening without a window (which some systems do not tell
// apart) counts as this program's own. A message-only window of the predefined
// STATIC class serves: never shown, no taskbar entry, nothing to register. Made
// on first use and kept while the program runs; the text stays on the
// clipboard after the program ends, since the system holds its memory.
HWND clipboardOwner() {
  static const HWND window = CreateWindowExW(0, L"STATIC", L"QuizTidy clipboard", 0, 0, 0, 0, 0,
                                             HWND_MESSAGE, nullptr, GetModuleHandleW(nullptr), nullptr);
  // Should the window not be made, the clipboard is opened without an owner,
  // which still carries plain data on every Windows this program runs on.
  return window;
}

// Waits `pause`, handling the messages that other threads and programs send to
// this thread's windows meanwhile: a program that empties the clipboard while
// this one owns it waits for WM_DESTROYCLIPBOARD to be handled here, and would
// otherwise hold the clipboard open for the whole pause.
void pauseHandlingSentMessages(std::chrono::milliseconds pause) {
  const ULONGLONG deadline = GetTickCount64() + static_cast<ULONGLONG>(pause.count() > 0 ? pause.count() : 0);
  for (ULONGLONG now = GetTickCount64(); now < deadline; now = GetTickCount64()) {
    const DWORD woke = MsgWaitForMultipleObjectsEx(0, nullptr, static_cast<DWORD>(deadline - now),
                                                   QS_SENDMESSAGE, 0);
    if (woke != WAIT_OBJECT_0) return;  // the pause is over, or the wait failed
    MSG message;
    // Peeking with PM_QS_SENDMESSAGE runs the sent messages' handlers and
    // takes nothing from the queue.
    PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
  }
}

// Another program may hold the clipboard open for a moment (a clipboard
// manager copying what was just put there, for instance): try again a few times.
bool openClipboard(HWND owner, const ClipboardRetry& retry) {
  for (int attempt = 1;; ++attempt) {
    if (OpenClipboard(owner)) return true;
    if (attempt >= retry.attempts) return false;
    pauseHandlingSentMessages(retry.pause);
  }
}

// Closes the clipboard on every way out of the block that opened it.
class ClipboardCloser {
 public:
  ClipboardCloser() = default;
  ClipboardCloser(const ClipboardCloser&) = delete;
  ClipboardCloser& operator=(const ClipboardCloser&) = delete;
  ~ClipboardCloser() { CloseClipboard(); }
};

// Unlocks a locked global memory block on every way out.
class GlobalLockGuard {
 public:
  explicit GlobalLockGuard(HGLOBAL block) : block_(block), units_(GlobalLock(block)) {}
  GlobalLockGuard(const GlobalLockGuard&) = delete;
  GlobalLockGuard& operator=(const GlobalLockGuard&) = delete;
  ~GlobalLockGuard() {
    if (units_ != nullptr) GlobalUnlock(block_);
  }
  [[nodiscard]] void* get() const { return units_; }

 private:
  HGLOBAL block_;
  void* units_;
};

}  // namespace

std::optional<std::u16string> readClipboardText(ClipboardRetry retry) {
  if (!openClipboard(clipboardOwner(), retry)) return std::nullopt;
  const ClipboardCloser closer;
  // Windows offers CF_UNICODETEXT for a clipboard that holds only the 8-bit
  // CF_TEXT or CF_OEMTEXT too, converted; no text at all is the empty text.
  if (!IsClipboardFormatAvailable(CF_UNICODETEXT)) return std::u16string();
  HANDLE data = GetClipboardData(CF_UNICODETEXT);
  if (data == nullptr) return std::nullopt;
  const GlobalLockGuard lock(data);
  if (lock.get() == nullptr) return std::nullopt;

  // Another program wrote the block: never read past its end, even when it
  // lacks the terminating NUL.
  const auto* units = static_cast<const char16_t*>(lock.get());
  const std::size_t capacity = GlobalSize(data) / sizeof(char16_t);
  std::size_t length = 0;
  while (length < capacity && units[length] != u'\0') ++length;
  try {
    return std::u16string(units, length);
  } catch (const std::bad_alloc&) {
    return std::nullopt;
  }
}

bool writeClipboardText(std::u16string_view text, ClipboardRetry retry) {
  if (text.find(u'\0') != std::u16string_view::npos) return false;
  if (text.size() >= std::numeric_limits<SIZE_T>::max() / sizeof(char16_t)) return false;

  // The block is filled before the clipboard is opened, so that other programs
  // wait for it no longer than the few calls below.
  const SIZE_T bytes = (text.size() + 1) * sizeof(char16_t);
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes);
  if (block == nullptr) return false;
  {
    const GlobalLockGuard lock(block);
    if (lock.get() == nullptr) {
      GlobalFree(block);
      return false;
    }
    auto* units = static_cast<char16_t*>(lock.get());
    std::memcpy(units, text.data(), text.size() * sizeof(char16_t));
    units[text.size()] = u'\0';
  }

  if (!openClipboard(clipboardOwner(), retry)) {
    GlobalFree(block);
    return false;
  }
  const ClipboardCloser closer;
  if (!EmptyClipboard() || SetClipboardData(CF_UNICODETEXT, block) == nullptr) {
    GlobalFree(block);
    return false;
  }
  // The clipboard owns the block now.
  return true;
}

}  // namespace quiztidy::win32
