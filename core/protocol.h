// The protocol of a run, kept compactly: lines of UTF-8 text appended one by one, read back by
// number. Appending costs the same at the millionth line as at the first (storage grows in
// fixed chunks and is never moved), and a line of the step texts takes a few bytes: the
// program's fixed line beginnings are stored as a code, followed by the rest of the line.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace bandomat {

class Protocol {
public:
    Protocol() = default;
    Protocol(const Protocol&) = delete;
    Protocol& operator=(const Protocol&) = delete;
    Protocol(Protocol&&) noexcept = default;
    Protocol& operator=(Protocol&&) noexcept = default;
    ~Protocol() = default;

    // One line without its line end. Any bytes are kept as they are, line ends included.
    void append(std::string_view line);
    // Empties the protocol and gives its storage back.
    void clear();

    std::size_t lineCount() const { return lines_; }
    // Line i as it was appended; the empty text for i >= lineCount().
    std::string line(std::size_t i) const;
    // Calls visit for the lines first, first + 1, ... (at most count of them, fewer at the end)
    // in order; the view is valid during the call only. Cheaper than line() for a run of lines.
    void forEachLine(std::size_t first, std::size_t count,
                     const std::function<void(std::string_view)>& visit) const;
    // Bytes of the whole text with a line feed after every line.
    std::size_t textSize() const { return textSize_; }

    // Memory the protocol holds: its storage chunks, their tables and the object itself.
    std::size_t memoryBytes() const;

private:
    std::uint64_t lineStart(std::size_t i) const;
    unsigned char byteAt(std::uint64_t offset) const;
    void copyOut(std::uint64_t offset, std::size_t count, std::string& out) const;
    void put(const unsigned char* bytes, std::size_t count);

    // The encoded lines, one logical byte sequence cut into chunks of equal size.
    std::vector<std::unique_ptr<unsigned char[]>> chunks_;
    // Where every 64th line starts in that sequence, in chunks of equal size too.
    std::vector<std::unique_ptr<std::uint64_t[]>> marks_;
    std::uint64_t bytes_ = 0;
    std::size_t lines_ = 0;
    std::size_t textSize_ = 0;
};

} // namespace bandomat
