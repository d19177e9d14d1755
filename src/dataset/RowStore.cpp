/*
 * Keeps a query result in flat memory and rebuilds a QVariant when a cell is read. Appending
 * writes a type and a word into the last cell block; text and binary values first go into the last
 * byte chunk, and the word then tells where they lie. Reading goes the other way: locate() finds
 * the block by binary search, and value() decodes the word by its type. Full-size byte chunks
 * circulate between stores through a pool shared by the whole process and guarded by a mutex.
 */
#include "RowStore.h"

#include <QByteArray>
#include <QString>
#include <algorithm>
#include <cstring>
#include <mutex>

namespace {

// SQLite holds no value longer than a 32-bit length can tell.
using Length = std::uint32_t;

constexpr qsizetype FirstBlockRows = 16;
constexpr qsizetype LargestBlockRows = 8192;
constexpr size_t FirstChunkBytes = 1024;
constexpr size_t LargestChunkBytes = 1024 * 1024;
// A byte position: the chunk in the upper bits, the offset in it below.
constexpr int OffsetBits = 40;
constexpr std::uint64_t OffsetMask = (std::uint64_t(1) << OffsetBits) - 1;

// Chunks of the largest size that stores gave back, for the next store to
// fill. A list read again after every edit would otherwise have the system
// hand out, and clear, all of its memory afresh each time. Bounded, so that
// what stays kept is little.
class SpareChunks {
public:
    static SpareChunks& instance() {
        static SpareChunks spares;
        return spares;
    }
    // The newest spare, or a new one; its bytes are uninitialised or left from an earlier store,
    // so only what lies below a chunk's used mark may be read.
    std::unique_ptr<char[]> take() {
        std::lock_guard lock(m_mutex);
        if (m_chunks.empty())
            return std::unique_ptr<char[]>(new char[LargestChunkBytes]);
        std::unique_ptr<char[]> chunk = std::move(m_chunks.back());
        m_chunks.pop_back();
        return chunk;
    }
    // Must be given exactly LargestChunkBytes, since take() hands chunks out without checking
    // their size. Beyond the limit the chunk is freed on return.
    void giveBack(std::unique_ptr<char[]> chunk) {
        std::lock_guard lock(m_mutex);
        if (m_chunks.size() < KeptChunks)
            m_chunks.push_back(std::move(chunk));
    }

private:
    // At most 16 chunks of 1 MiB, so 16 MiB stay kept.
    static constexpr size_t KeptChunks = 16;
    std::mutex m_mutex;
    std::vector<std::unique_ptr<char[]>> m_chunks;
};

} // namespace

RowStore::~RowStore() {
    releaseChunks();
}

RowStore& RowStore::operator=(RowStore&& other) {
    if (this != &other) {
        releaseChunks();
        m_columnCount = other.m_columnCount;
        m_rowCount = other.m_rowCount;
        m_filled = other.m_filled;
        m_blocks = std::move(other.m_blocks);
        m_chunks = std::move(other.m_chunks);
        // Still valid after the move: the arrays these point into change owner, not address.
        m_nextType = other.m_nextType;
        m_nextWord = other.m_nextWord;
        m_room = other.m_room;
        other.m_rowCount = 0;
        other.m_filled = 0;
        other.m_blocks.clear();
        other.m_chunks.clear();
        // No room makes the next append to the emptied store start a new block.
        other.m_room = 0;
    }
    return *this;
}

void RowStore::releaseChunks() {
    for (ByteChunk& chunk : m_chunks) {
        if (chunk.capacity == LargestChunkBytes)
            SpareChunks::instance().giveBack(std::move(chunk.bytes));
    }
    m_chunks.clear();
}

// The row must exist. With blocks starting at rows 0, 16 and 48, row 20 finds 48 as the first
// start beyond it and steps back to 16; column 1 of 3 is then cell (20 - 16) * 3 + 1 = 13.
std::pair<const RowStore::CellBlock*, size_t> RowStore::locate(qsizetype row, int column) const {
    const auto after = std::upper_bound(
        m_blocks.begin(), m_blocks.end(), row,
        [](qsizetype wanted, const CellBlock& block) { return wanted < block.firstRow; });
    const CellBlock& block = *(after - 1);
    return {&block, size_t(row - block.firstRow) * size_t(m_columnCount) + size_t(column)};
}

// Out of range reads as an invalid QVariant, just as a null does. Text and binary values are
// copied out, so the result may outlive the store.
QVariant RowStore::value(qsizetype row, int column) const {
    if (row < 0 || row >= m_rowCount || column < 0 || column >= m_columnCount)
        return {};
    const auto [block, cell] = locate(row, column);
    const std::uint64_t word = block->words[cell];
    switch (block->types[cell]) {
    case Integer:
        return QVariant(qlonglong(std::int64_t(word)));
    case Real: {
        double real = 0;
        std::memcpy(&real, &word, sizeof real);
        return QVariant(real);
    }
    case Text:
    case Blob: {
        const char* at = m_chunks[word >> OffsetBits].bytes.get() + (word & OffsetMask);
        Length length = 0;
        // Copied, as values are packed without padding and the length may be unaligned.
        std::memcpy(&length, at, sizeof length);
        const char* bytes = at + sizeof length;
        if (block->types[cell] == Text)
            return QVariant(QString::fromUtf8(bytes, qsizetype(length)));
        return QVariant(QByteArray(bytes, qsizetype(length)));
    }
    default:
        return {};
    }
}

QVariantList RowStore::at(qsizetype row) const {
    QVariantList values;
    values.reserve(m_columnCount);
    for (int column = 0; column < m_columnCount; ++column)
        values.append(value(row, column));
    return values;
}

void RowStore::appendReal(double value) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    appendCell(Real, bits);
}

// Runs before appendCell() counts the new row, so m_rowCount is that row's index.
void RowStore::addBlock() {
    CellBlock block;
    block.firstRow = m_rowCount;
    block.capacity = m_blocks.empty() ? FirstBlockRows
                                      : std::min(m_blocks.back().capacity * 2, LargestBlockRows);
    m_room = size_t(block.capacity) * size_t(m_columnCount);
    block.types.reset(new std::uint8_t[m_room]);
    block.words.reset(new std::uint64_t[m_room]);
    m_nextType = block.types.get();
    m_nextWord = block.words.get();
    m_blocks.push_back(std::move(block));
}

void RowStore::appendBytes(Type type, const void* bytes, qsizetype length) {
    const size_t needed = sizeof(Length) + size_t(length);
    if (m_chunks.empty() || m_chunks.back().capacity - m_chunks.back().used < needed) {
        ByteChunk chunk;
        const size_t grown = m_chunks.empty()
                                 ? FirstChunkBytes
                                 : std::min(m_chunks.back().capacity * 2, LargestChunkBytes);
        // A value larger than the usual step gets a chunk of its own size; the one after it is
        // again at most 1 MiB.
        chunk.capacity = std::max(grown, needed);
        if (chunk.capacity == LargestChunkBytes)
            chunk.bytes = SpareChunks::instance().take();
        else
            chunk.bytes.reset(new char[chunk.capacity]);
        m_chunks.push_back(std::move(chunk));
    }
    ByteChunk& chunk = m_chunks.back();
    char* at = chunk.bytes.get() + chunk.used;
    const Length stored = Length(length);
    std::memcpy(at, &stored, sizeof stored);
    if (length > 0)
        std::memcpy(at + sizeof stored, bytes, size_t(length));
    // The word takes the offset before used moves on: a value at byte 100 of chunk 2 is stored as
    // (2 << 40) | 100.
    appendCell(type, (std::uint64_t(m_chunks.size() - 1) << OffsetBits) | chunk.used);
    chunk.used += needed;
}
