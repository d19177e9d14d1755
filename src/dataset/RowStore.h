#pragma once

#include <QVariant>
#include <QVariantList>
#include <cstdint>
#include <memory>
#include <vector>

// The cells of a statement's result, kept compactly: one type byte and one
// 64-bit word per cell, and the bytes of the text and binary values in a few
// large buffers. A cell becomes a QVariant only when it is read: a list of
// 100,000 rows would otherwise cost a list and a string allocated (and freed)
// per cell. Storage grows in blocks that are never moved, so appending copies
// each byte once; the blocks start small, so a result of a few rows stays small.
class RowStore {
public:
    explicit RowStore(int columnCount = 0) : m_columnCount(columnCount) {}
    ~RowStore();
    RowStore(RowStore&& other) = default;
    RowStore& operator=(RowStore&& other);

    int columnCount() const { return m_columnCount; }
    qsizetype size() const { return m_rowCount; }
    bool isEmpty() const { return m_rowCount == 0; }

    QVariant value(qsizetype row, int column) const;
    // A whole row, decoded.
    QVariantList at(qsizetype row) const;
    QVariantList first() const { return at(0); }

    // Cells are appended row by row, each row's columns in order.
    void appendNull() { appendCell(Null, 0); }
    void appendInteger(qint64 value) { appendCell(Integer, std::uint64_t(value)); }
    void appendReal(double value);
    void appendText(const char* utf8, qsizetype length) { appendBytes(Text, utf8, length); }
    void appendBlob(const void* bytes, qsizetype length) { appendBytes(Blob, bytes, length); }

    // Walks the rows, each decoded whole: for (const QVariantList& row : store).
    class const_iterator {
    public:
        const_iterator(const RowStore* store, qsizetype row) : m_store(store), m_row(row) {}
        QVariantList operator*() const { return m_store->at(m_row); }
        const_iterator& operator++() {
            ++m_row;
            return *this;
        }
        bool operator!=(const const_iterator& other) const { return m_row != other.m_row; }

    private:
        const RowStore* m_store;
        qsizetype m_row;
    };
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, size()}; }

private:
    enum Type : std::uint8_t { Null, Integer, Real, Text, Blob };
    // The cells of a run of whole rows.
    struct CellBlock {
        qsizetype firstRow = 0;
        qsizetype capacity = 0; // in rows
        std::unique_ptr<std::uint8_t[]> types;
        // The integer, the double's bits, or where the value's bytes are.
        std::unique_ptr<std::uint64_t[]> words;
    };
    struct ByteChunk {
        std::unique_ptr<char[]> bytes;
        size_t capacity = 0;
        size_t used = 0;
    };

    // Called per cell of every row read, so kept to a few stores.
    void appendCell(Type type, std::uint64_t word) {
        if (m_room == 0)
            addBlock();
        if (m_filled == 0)
            ++m_rowCount;
        *m_nextType++ = type;
        *m_nextWord++ = word;
        --m_room;
        if (++m_filled == m_columnCount)
            m_filled = 0;
    }
    void addBlock();
    // Hands the byte chunks of the largest size to the next store to grow.
    void releaseChunks();
    void appendBytes(Type type, const void* bytes, qsizetype length);
    // The block holding a row and the cell's place in it.
    std::pair<const CellBlock*, size_t> locate(qsizetype row, int column) const;

    int m_columnCount = 0;
    qsizetype m_rowCount = 0;
    // Cells of the row being appended so far.
    int m_filled = 0;
    std::vector<CellBlock> m_blocks;
    // Where the next cell goes in the last block, and how many more it holds
    // (whole rows, so a block is full only between rows).
    std::uint8_t* m_nextType = nullptr;
    std::uint64_t* m_nextWord = nullptr;
    size_t m_room = 0;
    // Each text or binary value as its length (32 bits) and its bytes.
    std::vector<ByteChunk> m_chunks;
};
