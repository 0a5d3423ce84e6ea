// The compact store of the protocol's lines.
#include "core/protocol.h"

#include "core/step_texts.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace bandomat {
namespace {

// A line is stored as a head byte, perhaps a longer length, then the rest of the line:
//   head byte: high four bits the code of the fixed beginning (0: none), low four bits the
//              length of the rest, 15 meaning "15 or more, the remainder follows";
//   remainder: length - 15 in 7-bit groups, low group first, high bit set on all but the last.
// The beginnings are the fixed texts of the step's lines; a line that begins with none of
// them is stored whole under code 0.
constexpr std::array<std::string_view, 13> kBeginnings = {
    "",
    step_texts::kStepNumber,
    step_texts::kState,
    step_texts::kSymbolRead,
    step_texts::kPrint,
    step_texts::kMoveLeft,
    step_texts::kMoveRight,
    step_texts::kHalt,
    step_texts::kNextState,
    step_texts::kStopNextState,
    step_texts::kStopMove,
    step_texts::kStopPrint,
    step_texts::kStopSymbol,
};
static_assert(kBeginnings.size() <= 16, "codes must fit in four bits");

constexpr unsigned kShortLength = 15;
constexpr std::size_t kChunkBytes = 64 * 1024;
constexpr std::size_t kLinesPerMark = 64;
constexpr std::size_t kMarksPerChunk = 1024; // one chunk of marks covers 65536 lines

// The code of the longest fixed beginning of line (0 when none fits).
unsigned beginningOf(std::string_view line) {
    unsigned best = 0;
    for (unsigned code = 1; code < kBeginnings.size(); ++code) {
        const std::string_view b = kBeginnings[code];
        if (b.size() > kBeginnings[best].size() && line.starts_with(b)) {
            best = code;
        }
    }
    return best;
}

} // namespace

void Protocol::put(const unsigned char* bytes, std::size_t count) {
    while (count > 0) {
        const std::size_t inChunk = static_cast<std::size_t>(bytes_ % kChunkBytes);
        if (inChunk == 0 && bytes_ / kChunkBytes == chunks_.size()) {
            chunks_.push_back(std::unique_ptr<unsigned char[]>(new unsigned char[kChunkBytes]));
        }
        const std::size_t n = std::min(count, kChunkBytes - inChunk);
        std::memcpy(chunks_.back().get() + inChunk, bytes, n);
        bytes += n;
        count -= n;
        bytes_ += n;
    }
}

unsigned char Protocol::byteAt(std::uint64_t offset) const {
    return chunks_[static_cast<std::size_t>(offset / kChunkBytes)]
                  [static_cast<std::size_t>(offset % kChunkBytes)];
}

void Protocol::copyOut(std::uint64_t offset, std::size_t count, std::string& out) const {
    while (count > 0) {
        const std::size_t inChunk = static_cast<std::size_t>(offset % kChunkBytes);
        const std::size_t n = std::min(count, kChunkBytes - inChunk);
        const auto* from = chunks_[static_cast<std::size_t>(offset / kChunkBytes)].get() + inChunk;
        out.append(reinterpret_cast<const char*>(from), n);
        offset += n;
        count -= n;
    }
}

namespace {

struct Head {
    unsigned code;
    std::size_t length;   // of the rest of the line
    std::size_t headSize; // bytes of the head byte and the remainder
};

template <typename ByteAt> Head readHead(std::uint64_t offset, const ByteAt& byteAt) {
    const unsigned char first = byteAt(offset);
    Head h{static_cast<unsigned>(first >> 4), first & 0x0Fu, 1};
    if (h.length == kShortLength) {
        std::size_t rest = 0;
        unsigned shift = 0;
        unsigned char b = 0;
        do {
            b = byteAt(offset + h.headSize);
            ++h.headSize;
            rest |= static_cast<std::size_t>(b & 0x7Fu) << shift;
            shift += 7;
        } while ((b & 0x80u) != 0);
        h.length += rest;
    }
    return h;
}

} // namespace

void Protocol::append(std::string_view line) {
    if (lines_ % kLinesPerMark == 0) {
        const std::size_t mark = lines_ / kLinesPerMark;
        if (mark / kMarksPerChunk == marks_.size()) {
            marks_.push_back(std::unique_ptr<std::uint64_t[]>(new std::uint64_t[kMarksPerChunk]));
        }
        marks_.back()[mark % kMarksPerChunk] = bytes_;
    }
    const unsigned code = beginningOf(line);
    const std::string_view rest = line.substr(kBeginnings[code].size());

    std::array<unsigned char, 1 + (sizeof(std::size_t) * 8 + 6) / 7> head{};
    std::size_t headSize = 1;
    if (rest.size() < kShortLength) {
        head[0] = static_cast<unsigned char>(code << 4 | rest.size());
    } else {
        head[0] = static_cast<unsigned char>(code << 4 | kShortLength);
        std::size_t remainder = rest.size() - kShortLength;
        do {
            unsigned char b = static_cast<unsigned char>(remainder & 0x7Fu);
            remainder >>= 7;
            if (remainder != 0) {
                b |= 0x80u;
            }
            head[headSize++] = b;
        } while (remainder != 0);
    }
    put(head.data(), headSize);
    put(reinterpret_cast<const unsigned char*>(rest.data()), rest.size());
    ++lines_;
    textSize_ += line.size() + 1;
}

void Protocol::clear() {
    chunks_.clear();
    chunks_.shrink_to_fit();
    marks_.clear();
    marks_.shrink_to_fit();
    bytes_ = 0;
    lines_ = 0;
    textSize_ = 0;
}

std::uint64_t Protocol::lineStart(std::size_t i) const {
    const std::size_t mark = i / kLinesPerMark;
    std::uint64_t offset = marks_[mark / kMarksPerChunk][mark % kMarksPerChunk];
    const auto at = [this](std::uint64_t o) { return byteAt(o); };
    for (std::size_t skip = i % kLinesPerMark; skip > 0; --skip) {
        const Head h = readHead(offset, at);
        offset += h.headSize + h.length;
    }
    return offset;
}

std::string Protocol::line(std::size_t i) const {
    std::string text;
    forEachLine(i, 1, [&text](std::string_view l) { text = l; });
    return text;
}

void Protocol::forEachLine(std::size_t first, std::size_t count,
                           const std::function<void(std::string_view)>& visit) const {
    if (first >= lines_) {
        return;
    }
    count = std::min(count, lines_ - first);
    const auto at = [this](std::uint64_t o) { return byteAt(o); };
    std::uint64_t offset = lineStart(first);
    std::string text;
    for (; count > 0; --count) {
        const Head h = readHead(offset, at);
        text.assign(kBeginnings[h.code]);
        copyOut(offset + h.headSize, h.length, text);
        visit(text);
        offset += h.headSize + h.length;
    }
}

std::size_t Protocol::memoryBytes() const {
    return sizeof(*this) + chunks_.size() * kChunkBytes +
           marks_.size() * kMarksPerChunk * sizeof(std::uint64_t) +
           chunks_.capacity() * sizeof(chunks_[0]) + marks_.capacity() * sizeof(marks_[0]);
}

} // namespace bandomat
