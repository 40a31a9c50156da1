// The list's tables' file system: the list in the ANSI code page in, in its own encoding out.
#include "app/list_file_system.h"

#include "app/list_in_code_page.h"
#include "csvtable/csv_limits.h"
#include "rtl/ansi_text.h"
#include "rtl/file_operations.h"

namespace app {

namespace {

// A text already read, served like a file.
class TextFile final : public rtl::ReadableFile {
public:
    explicit TextFile(std::string text) : text_(std::move(text)) {}
    uint64_t Size() const override { return text_.size(); }
    size_t Read(char* into, size_t room) override {
        const size_t count = text_.copy(into, room, position_);
        position_ += count;
        return count;
    }
    bool ReadsAtOffsets() const override { return true; }
    size_t ReadAt(uint64_t offset, char* into, size_t room) override {
        return offset < text_.size() ? text_.copy(into, room, static_cast<size_t>(offset)) : 0;
    }

private:
    std::string text_;
    size_t position_ = 0;
};

// Collects the text in the ANSI code page and writes it as UTF-8. It is
// converted whole, at the flush or the close: a double-byte character may be
// split across two appends.
class Utf8File final : public rtl::WritableFile {
public:
    Utf8File(std::unique_ptr<rtl::WritableFile> file, bool byteOrderMark)
        : file_(std::move(file)), pending_(byteOrderMark ? csvtable::kUtf8ByteOrderMark : "") {}
    const std::string& Path() const override { return file_->Path(); }
    void Append(std::string_view bytes) override { ansi_.append(bytes); }
    void Flush() override {
        WritePending();
        file_->Flush();
    }
    void Close() override {
        WritePending();
        file_->Close();
    }

private:
    void WritePending() {
        pending_ += rtl::Utf8FromAnsi(ansi_);
        ansi_.clear();
        file_->Append(pending_);
        pending_.clear();
    }

    std::unique_ptr<rtl::WritableFile> file_;
    std::string pending_;
    std::string ansi_;
};

}  // namespace

std::unique_ptr<rtl::ReadableFile> ListFileSystem::OpenForReading(const std::string& path) {
    const rtl::TextBuffer bytes = rtl::ReadFileText(files_, path);
    encoding_ = ListEncodingOf(bytes.View());
    return std::make_unique<TextFile>(ListInCodePage(bytes.View(), *encoding_, path, files_));
}

std::unique_ptr<rtl::WritableFile> ListFileSystem::CreateTemporaryBeside(const std::string& path) {
    std::unique_ptr<rtl::WritableFile> file = files_.CreateTemporaryBeside(path);
    // A list in the code page, or none read yet (a new list): its bytes as
    // they are.
    if (!encoding_ || *encoding_ == ListEncoding::CodePage || rtl::AnsiCodePage() == 65001) return file;
    return std::make_unique<Utf8File>(std::move(file), *encoding_ == ListEncoding::Utf8WithByteOrderMark);
}

}  // namespace app
