#include "RowStore.h"

#include <QByteArray>
#include <QString>
#include <algorithm>
#include <cstring>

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

} // namespace

std::pair<const RowStore::CellBlock*, size_t> RowStore::locate(qsizetype row, int column) const {
    const auto after = std::upper_bound(
        m_blocks.begin(), m_blocks.end(), row,
        [](qsizetype wanted, const CellBlock& block) { return wanted < block.firstRow; });
    const CellBlock& block = *(after - 1);
    return {&block, size_t(row - block.firstRow) * size_t(m_columnCount) + size_t(column)};
}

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

void RowStore::appendCell(Type type, std::uint64_t word) {
    if (m_filled == 0) {
        if (m_blocks.empty() || m_rowCount == m_blocks.back().firstRow + m_blocks.back().capacity) {
            CellBlock block;
            block.firstRow = m_rowCount;
            block.capacity = m_blocks.empty()
                                 ? FirstBlockRows
                                 : std::min(m_blocks.back().capacity * 2, LargestBlockRows);
            const size_t cells = size_t(block.capacity) * size_t(m_columnCount);
            block.types.reset(new std::uint8_t[cells]);
            block.words.reset(new std::uint64_t[cells]);
            m_blocks.push_back(std::move(block));
        }
        ++m_rowCount;
    }
    CellBlock& block = m_blocks.back();
    const size_t cell =
        size_t(m_rowCount - 1 - block.firstRow) * size_t(m_columnCount) + size_t(m_filled);
    block.types[cell] = type;
    block.words[cell] = word;
    m_filled = (m_filled + 1) % m_columnCount;
}

void RowStore::appendBytes(Type type, const void* bytes, qsizetype length) {
    const size_t needed = sizeof(Length) + size_t(length);
    if (m_chunks.empty() || m_chunks.back().capacity - m_chunks.back().used < needed) {
        ByteChunk chunk;
        const size_t grown = m_chunks.empty()
                                 ? FirstChunkBytes
                                 : std::min(m_chunks.back().capacity * 2, LargestChunkBytes);
        chunk.capacity = std::max(grown, needed);
        chunk.bytes.reset(new char[chunk.capacity]);
        m_chunks.push_back(std::move(chunk));
    }
    ByteChunk& chunk = m_chunks.back();
    char* at = chunk.bytes.get() + chunk.used;
    const Length stored = Length(length);
    std::memcpy(at, &stored, sizeof stored);
    if (length > 0)
        std::memcpy(at + sizeof stored, bytes, size_t(length));
    appendCell(type, (std::uint64_t(m_chunks.size() - 1) << OffsetBits) | chunk.used);
    chunk.used += needed;
}
