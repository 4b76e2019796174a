// The Windows clipboard's core on a real clipboard (Windows, or Wine's, which
// keeps the clipboard in its server for every program of the prefix). What the
// core writes is read back, and what it reads is put there, with the Win32
// calls themselves, as another program would; a second thread stands in for a
// program that holds the clipboard open, since the clipboard is opened by one
// thread at a time.
#include "ui/win32_clipboard.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstddef>
#include <cstring>
#include <future>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

using quiztidy::win32::ClipboardRetry;
using quiztidy::win32::readClipboardText;
using quiztidy::win32::writeClipboardText;
using namespace std::chrono_literals;

// The other program's own window, so that what it puts there has an owner.
HWND otherProgramWindow() {
  static const HWND window = CreateWindowExW(0, L"STATIC", L"other program", 0, 0, 0, 0, 0, HWND_MESSAGE,
                                             nullptr, GetModuleHandleW(nullptr), nullptr);
  return window;
}

class OpenedClipboard {
 public:
  explicit OpenedClipboard(HWND owner) : open_(OpenClipboard(owner) != 0) {}
  OpenedClipboard(const OpenedClipboard&) = delete;
  OpenedClipboard& operator=(const OpenedClipboard&) = delete;
  ~OpenedClipboard() {
    if (open_) CloseClipboard();
  }
  [[nodiscard]] bool isOpen() const { return open_; }

 private:
  bool open_;
};

// A memory block holding `bytes` and nothing else, for SetClipboardData.
HGLOBAL blockOf(const void* bytes, std::size_t size) {
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, size == 0 ? 1 : size);
  if (block == nullptr) return nullptr;
  void* target = GlobalLock(block);
  if (size != 0) std::memcpy(target, bytes, size);
  GlobalUnlock(block);
  return block;
}

struct Format {
  UINT id;
  std::string bytes;
};

// Empties the clipboard and puts `formats` on it, as another program does.
bool otherProgramPuts(const std::vector<Format>& formats) {
  const OpenedClipboard clipboard(otherProgramWindow());
  if (!clipboard.isOpen() || !EmptyClipboard()) return false;
  for (const Format& format : formats) {
    HGLOBAL block = blockOf(format.bytes.data(), format.bytes.size());
    if (block == nullptr || SetClipboardData(format.id, block) == nullptr) {
      GlobalFree(block);
      return false;
    }
  }
  return true;
}

// The bytes of `units`, with the terminating NUL when `terminated`.
std::string unicodeBytes(std::u16string_view units, bool terminated = true) {
  std::string bytes(reinterpret_cast<const char*>(units.data()), units.size() * sizeof(char16_t));
  if (terminated) bytes.append(sizeof(char16_t), '\0');
  return bytes;
}

bool otherProgramPutsText(std::u16string_view text) {
  return otherProgramPuts({{CF_UNICODETEXT, unicodeBytes(text)}});
}

// CF_UNICODETEXT as another program reads it: every unit up to the first NUL.
std::optional<std::u16string> otherProgramReads() {
  const OpenedClipboard clipboard(otherProgramWindow());
  if (!clipboard.isOpen()) return std::nullopt;
  HANDLE data = GetClipboardData(CF_UNICODETEXT);
  if (data == nullptr) return std::nullopt;
  const auto* units = static_cast<const char16_t*>(GlobalLock(data));
  std::u16string text(units);
  GlobalUnlock(data);
  return text;
}

bool formatAvailable(UINT format) { return IsClipboardFormatAvailable(format) != 0; }

UINT privateFormat() {
  static const UINT format = RegisterClipboardFormatW(L"QuizTidy test format");
  return format;
}

// Texts as the user copies them: Chinese, full-width punctuation, circled
// digits and every kind of line break, none of which may change on the way.
struct TextCase {
  const char* name;
  std::u16string text;
};

std::vector<TextCase> textCases() {
  return {
      {"choice question with CRLF", u"1.下列说法正确的是？\r\nA回车\r\n未作答\r\n正确答案：B\r\n"},
      {"full-width punctuation", u"，。？！：；“”‘’（）【】《》、——……"},
      {"circled digits", u"①②③④⑤⑥⑦⑧⑨⑩⑳ 填空 ① 处"},
      {"lone CR", u"题干\r选项"},
      {"lone LF", u"题干\n选项"},
      {"CR and LF in every order", u"a\r\nb\n\rc\r\r\nd\n\ne\r"},
      {"line breaks only", u"\r\n\r\n"},
      {"spaces kept at both ends", u"  前后的空格  "},
      {"characters beyond the BMP", u"\U0001F600\U00020000题"},
      {"one unit", u"."},
      {"long text", std::u16string(300000, u'题') + u"\r\n" + std::u16string(300000, u'①')},
  };
}

TEST(Win32Clipboard, WrittenTextIsWhatOtherProgramsRead) {
  for (const TextCase& c : textCases()) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(writeClipboardText(c.text));
    EXPECT_EQ(otherProgramReads(), c.text);
    EXPECT_EQ(readClipboardText(), c.text);
  }
}

TEST(Win32Clipboard, ReadsWhatAnotherProgramPutThere) {
  for (const TextCase& c : textCases()) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(otherProgramPutsText(c.text));
    EXPECT_EQ(readClipboardText(), c.text);
  }
}

TEST(Win32Clipboard, WrittenTextHasThisProgramsWindowAsOwner) {
  ASSERT_TRUE(writeClipboardText(u"有主"));
  const HWND owner = GetClipboardOwner();
  ASSERT_NE(owner, nullptr);
  DWORD process = 0;
  GetWindowThreadProcessId(owner, &process);
  EXPECT_EQ(process, GetCurrentProcessId());
  EXPECT_NE(owner, otherProgramWindow());
}

TEST(Win32Clipboard, EmptyTextIsAnEmptyTextNotAFailure) {
  ASSERT_TRUE(writeClipboardText(u""));
  EXPECT_TRUE(formatAvailable(CF_UNICODETEXT));
  EXPECT_EQ(otherProgramReads(), u"");
  const std::optional<std::u16string> read = readClipboardText();
  ASSERT_TRUE(read.has_value());
  EXPECT_EQ(*read, u"");
}

TEST(Win32Clipboard, WritingLeavesTheTextAsTheOnlyContent) {
  ASSERT_TRUE(otherProgramPuts({{privateFormat(), "picture bytes"},
                                {CF_UNICODETEXT, unicodeBytes(u"旧的文字")}}));
  ASSERT_TRUE(formatAvailable(privateFormat()));
  ASSERT_TRUE(writeClipboardText(u"新的文字"));
  EXPECT_FALSE(formatAvailable(privateFormat()));
  EXPECT_EQ(otherProgramReads(), u"新的文字");
}

TEST(Win32Clipboard, ClipboardWithoutTextReadsAsEmptyText) {
  struct Case {
    const char* name;
    std::vector<Format> formats;
  };
  const Case cases[] = {
      {"emptied clipboard", {}},
      {"only another format", {{privateFormat(), "picture bytes"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(otherProgramPuts(c.formats));
    const std::optional<std::u16string> read = readClipboardText();
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(*read, u"");
  }
}

// Blocks written by other programs, well or badly formed.
TEST(Win32Clipboard, ReadsTextBlocksAsWindowsProgramsDo) {
  struct Case {
    const char* name;
    std::vector<Format> formats;
    std::u16string expected;
  };
  const Case cases[] = {
      // An older program's 8-bit text: Windows offers it as CF_UNICODETEXT.
      {"only CF_TEXT", {{CF_TEXT, std::string("abc\r\nd\r", 7) + '\0'}}, u"abc\r\nd\r"},
      {"text ends at its first NUL", {{CF_UNICODETEXT, unicodeBytes(std::u16string(u"ab\0cd", 5))}}, u"ab"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(otherProgramPuts(c.formats));
    EXPECT_EQ(readClipboardText(), c.expected);
  }
}

// A block that another program filled to its end without a NUL is read up to
// its end and never beyond. Wine makes the block's last unit the NUL, so the
// text may come without its last unit, but nothing past the block comes with it.
TEST(Win32Clipboard, BlockWithoutTerminatingNulIsReadNoFurtherThanItsEnd) {
  const std::u16string units = u"题目\r\n答";
  ASSERT_TRUE(otherProgramPuts({{CF_UNICODETEXT, unicodeBytes(units, /*terminated=*/false)}}));
  const std::optional<std::u16string> read = readClipboardText();
  ASSERT_TRUE(read.has_value());
  EXPECT_TRUE(*read == units || *read == units.substr(0, units.size() - 1)) << read->size() << " units";
}

TEST(Win32Clipboard, TextWithNulIsRefusedAndTheClipboardKept) {
  ASSERT_TRUE(otherProgramPutsText(u"保留"));
  EXPECT_FALSE(writeClipboardText(std::u16string(u"a\0b", 3)));
  EXPECT_EQ(otherProgramReads(), u"保留");
}

// Another thread that opens the clipboard and keeps it open for `holdFor`, or
// until release() when no time is given.
class ClipboardHolder {
 public:
  explicit ClipboardHolder(std::optional<std::chrono::milliseconds> holdFor = std::nullopt)
      : thread_([this, holdFor, released = released_.get_future()] {
          const bool opened = OpenClipboard(nullptr) != 0;
          opened_.set_value(opened);
          if (holdFor) {
            std::this_thread::sleep_for(*holdFor);
          } else {
            released.wait();
          }
          if (opened) CloseClipboard();
        }) {}
  ClipboardHolder(const ClipboardHolder&) = delete;
  ClipboardHolder& operator=(const ClipboardHolder&) = delete;
  ~ClipboardHolder() {
    release();
    thread_.join();
  }

  // Whether the holder got the clipboard open; waits until it has tried.
  [[nodiscard]] bool holds() { return opened_future_.get(); }

  void release() {
    if (!releaseSent_) {
      releaseSent_ = true;
      released_.set_value();
    }
  }

 private:
  std::promise<bool> opened_;
  std::future<bool> opened_future_ = opened_.get_future();
  std::promise<void> released_;
  bool releaseSent_ = false;
  std::thread thread_;
};

TEST(Win32Clipboard, WaitsForAProgramThatHoldsTheClipboardBriefly) {
  ASSERT_TRUE(otherProgramPutsText(u"旧"));
  // Ten tries 30 ms apart outlast a hold of 60 ms.
  const ClipboardRetry retry{10, 30ms};
  {
    ClipboardHolder holder(60ms);
    ASSERT_TRUE(holder.holds());
    EXPECT_TRUE(writeClipboardText(u"新\r\n", retry));
  }
  {
    ClipboardHolder holder(60ms);
    ASSERT_TRUE(holder.holds());
    EXPECT_EQ(readClipboardText(retry), u"新\r\n");
  }
  EXPECT_EQ(otherProgramReads(), u"新\r\n");
}

TEST(Win32Clipboard, GivesUpOnAClipboardHeldTooLongWithoutChangingIt) {
  ASSERT_TRUE(otherProgramPutsText(u"旧"));
  {
    ClipboardHolder holder;
    ASSERT_TRUE(holder.holds());
    const ClipboardRetry retry{3, 10ms};
    EXPECT_FALSE(writeClipboardText(u"新", retry));
    EXPECT_EQ(readClipboardText(retry), std::nullopt);
  }
  EXPECT_EQ(otherProgramReads(), u"旧");
  EXPECT_EQ(readClipboardText(), u"旧");
}

TEST(Win32Clipboard, NoTryAtAllStillTriesOnce) {
  const ClipboardRetry none{0, 0ms};
  ASSERT_TRUE(writeClipboardText(u"一次", none));
  EXPECT_EQ(readClipboardText(none), u"一次");
}

// A program that empties the clipboard while this one owns it waits until this
// thread has handled WM_DESTROYCLIPBOARD; the pauses between tries handle it,
// so the other program goes on, closes the clipboard, and the write gets in.
TEST(Win32Clipboard, ProgramEmptyingOurClipboardIsServedWhileWeWait) {
  ASSERT_TRUE(writeClipboardText(u"先写的"));
  std::promise<bool> held;
  std::promise<bool> emptied;
  std::thread emptier([&held, &emptied] {
    const bool opened = OpenClipboard(nullptr) != 0;
    held.set_value(opened);
    if (!opened) return;
    std::this_thread::sleep_for(50ms);
    emptied.set_value(EmptyClipboard() != 0);
    CloseClipboard();
  });
  const bool emptierHeld = held.get_future().get();
  const bool written = emptierHeld && writeClipboardText(u"后写的", ClipboardRetry{20, 30ms});
  emptier.join();
  ASSERT_TRUE(emptierHeld);
  EXPECT_TRUE(emptied.get_future().get());
  EXPECT_TRUE(written);
  EXPECT_EQ(otherProgramReads(), u"后写的");
}

// A second program: this test program started again, running only the child
// case below, which writes the text of kChildTextVariable and ends.
constexpr wchar_t kChildTextVariable[] = L"QUIZTIDY_CLIPBOARD_CHILD_TEXT";

TEST(Win32ClipboardChild, WritesItsTextAndEnds) {
  std::vector<wchar_t> value(1 << 16);
  const DWORD length = GetEnvironmentVariableW(kChildTextVariable, value.data(), static_cast<DWORD>(value.size()));
  if (length == 0 || length >= value.size()) GTEST_SKIP() << "run by TextOutlivesTheProgramThatWroteIt";
  const std::u16string text(reinterpret_cast<const char16_t*>(value.data()), length);
  ASSERT_TRUE(writeClipboardText(text));
}

// Waits for `process` to end, handling the messages sent to this thread
// meanwhile (the child empties a clipboard this program may own).
bool waitHandlingSentMessages(HANDLE process) {
  const ULONGLONG deadline = GetTickCount64() + 60000;
  for (ULONGLONG now = GetTickCount64(); now < deadline; now = GetTickCount64()) {
    const DWORD woke = MsgWaitForMultipleObjects(1, &process, FALSE, static_cast<DWORD>(deadline - now),
                                                 QS_SENDMESSAGE);
    if (woke == WAIT_OBJECT_0) return true;
    if (woke != WAIT_OBJECT_0 + 1) return false;
    MSG message;
    PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
  }
  return false;
}

// What the core writes is the system's to keep: another program finds it
// after the program that wrote it has ended.
TEST(Win32Clipboard, TextOutlivesTheProgramThatWroteIt) {
  const std::u16string text = u"另一个程序写的\r\n①\r";
  ASSERT_TRUE(otherProgramPutsText(u"旧"));

  wchar_t self[MAX_PATH];
  ASSERT_NE(GetModuleFileNameW(nullptr, self, MAX_PATH), 0u);
  std::wstring command = L"\"" + std::wstring(self) + L"\" --gtest_brief=1 --gtest_filter=Win32ClipboardChild.*";
  ASSERT_TRUE(SetEnvironmentVariableW(kChildTextVariable, reinterpret_cast<const wchar_t*>(text.c_str())));
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION child{};
  const bool started = CreateProcessW(self, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                                      &startup, &child) != 0;
  SetEnvironmentVariableW(kChildTextVariable, nullptr);
  ASSERT_TRUE(started);
  const bool ended = waitHandlingSentMessages(child.hProcess);
  DWORD exitCode = 1;
  GetExitCodeProcess(child.hProcess, &exitCode);
  CloseHandle(child.hThread);
  CloseHandle(child.hProcess);
  ASSERT_TRUE(ended);
  ASSERT_EQ(exitCode, 0u);

  EXPECT_EQ(readClipboardText(), text);
  EXPECT_EQ(otherProgramReads(), text);
  // Its owner window went with the child.
  const HWND owner = GetClipboardOwner();
  EXPECT_TRUE(owner == nullptr || !IsWindow(owner));
}

}  // namespace
