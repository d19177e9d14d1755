#pragma once

#include <QObject>
#include <QPointer>
#include <QVariant>
#include <QWidget>

class RecordSet;
struct ColumnInfo;

// Connects one widget to one column of a record set: the widget shows the
// current row's value, and the user's first change puts the record set into
// edit state. Showing a value never starts an edit. The binding lives as a
// child of its widget.
class FieldBinding : public QObject {
    Q_OBJECT
public:
    FieldBinding(QWidget* widget, RecordSet* records, const QString& column);

    RecordSet* records() const { return m_records; }
    QString column() const { return m_column; }
    QWidget* widget() const { return static_cast<QWidget*>(parent()); }
    // Whether the widget holds typing that is not in the record set.
    bool holdsUnwrittenTyping() const { return holdsTyping(); }
    // Shows the current row's value again.
    void refresh();
    // Shows the current row's value over typing the widget holds, which is lost.
    void dropTyping();

protected:
    // Puts a stored value into the widget.
    virtual void show(const QVariant& value) = 0;
    // Called when the record set opens: column widths are known from then on.
    virtual void configure(const ColumnInfo&) {}
    // Asked before every post of the record set: writes typing the widget
    // holds and has not written yet, or tells why it cannot and returns false.
    virtual bool commitTyping() { return true; }
    // Whether the widget holds typing not yet written. While it does, and the
    // stored value is the one it replaces, the typing is not shown over.
    virtual bool holdsTyping() const { return false; }
    // Writes what the user changed into the current row.
    void write(const QVariant& value);
    bool refreshing() const { return m_refreshing; }
    bool hasRow() const;
    // Configures the widget for the column and shows the current value; each
    // kind calls it at the end of its constructor.
    void reconfigure();

private:
    void showValue(const QVariant& value);

    RecordSet* m_records;
    QString m_column;
    bool m_refreshing = false;
    bool m_writing = false;
    // The value shown or written last.
    QVariant m_shown;
};
