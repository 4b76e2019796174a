// Reads back, through the Win32 calls that Windows itself uses, what the build
// gives the Windows program: the GUI subsystem (no console window opens beside
// it), the icon named IDI_ICON1 that Qt hands to every window class, and the
// version block that Explorer shows. Built with the same CMake function as
// quiztidy.exe and run under Wine; exits non-zero on the first fault.
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

int fault(const char* what) {
  std::fprintf(stderr, "FAULT: %s\n", what);
  return 1;
}

bool isGuiSubsystem(HMODULE self) {
  const auto* base = reinterpret_cast<const unsigned char*>(self);
  const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
  const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
  return nt->OptionalHeader.Subsystem == IMAGE_SUBSYSTEM_WINDOWS_GUI;
}

// The pixel size of an icon's colour bitmap, or 0 when it has none.
int iconWidth(HICON icon) {
  ICONINFO info{};
  if (!GetIconInfo(icon, &info)) return 0;
  BITMAP bitmap{};
  const int got = GetObjectW(info.hbmColor, sizeof bitmap, &bitmap);
  DeleteObject(info.hbmColor);
  DeleteObject(info.hbmMask);
  return got != 0 ? bitmap.bmWidth : 0;
}

}  // namespace

int main() {
  HMODULE self = GetModuleHandleW(nullptr);
  if (!isGuiSubsystem(self)) return fault("the executable is not marked for the GUI subsystem");

  // Every size a window asks for must come from the embedded icon group.
  for (const int size : {16, 32, 48, 256}) {
    auto* icon = static_cast<HICON>(LoadImageW(self, L"IDI_ICON1", IMAGE_ICON, size, size, 0));
    if (icon == nullptr) return fault("no icon resource IDI_ICON1");
    const int width = iconWidth(icon);
    DestroyIcon(icon);
    if (width != size) {
      std::fprintf(stderr, "FAULT: IDI_ICON1 at %d px is %d px wide\n", size, width);
      return 1;
    }
  }

  wchar_t path[MAX_PATH];
  if (GetModuleFileNameW(nullptr, path, MAX_PATH) == 0) return fault("no module file name");
  DWORD ignored = 0;
  const DWORD size = GetFileVersionInfoSizeW(path, &ignored);
  if (size == 0) return fault("no version block");
  std::vector<unsigned char> block(size);
  if (!GetFileVersionInfoW(path, 0, size, block.data())) return fault("the version block cannot be read");

  void* value = nullptr;
  UINT length = 0;
  if (!VerQueryValueW(block.data(), L"\\", &value, &length) || length < sizeof(VS_FIXEDFILEINFO)) {
    return fault("no fixed file version");
  }
  const auto* fixed = static_cast<const VS_FIXEDFILEINFO*>(value);
  if (HIWORD(fixed->dwFileVersionMS) != QUIZTIDY_VERSION_MAJOR ||
      LOWORD(fixed->dwFileVersionMS) != QUIZTIDY_VERSION_MINOR ||
      HIWORD(fixed->dwFileVersionLS) != QUIZTIDY_VERSION_PATCH) {
    return fault("the fixed file version is not the project's version");
  }

  if (!VerQueryValueW(block.data(), L"\\StringFileInfo\\080404b0\\ProductVersion", &value, &length)) {
    return fault("no ProductVersion text");
  }
  const std::wstring text(static_cast<const wchar_t*>(value));
  const std::wstring expected = std::to_wstring(QUIZTIDY_VERSION_MAJOR) + L"." +
                                std::to_wstring(QUIZTIDY_VERSION_MINOR) + L"." +
                                std::to_wstring(QUIZTIDY_VERSION_PATCH);
  if (text != expected) return fault("ProductVersion is not the project's version");

  std::printf("resources: GUI subsystem, icon IDI_ICON1 at 16/32/48/256 px, version %ls\n", text.c_str());
  return 0;
}
