// SPDX-License-Identifier: GPL-3.0-or-later

#include "deck/PageTableModel.h"

#include <QCoreApplication>

#include <array>
#include <utility>

namespace cardeon::deck {

namespace {

// The fields' names, as the window's labels and the display settings call them.
constexpr std::array<const char *, PageTable::FieldCount> FieldNames {
    QT_TRANSLATE_NOOP("PageTableModel", "Title"),
    QT_TRANSLATE_NOOP("PageTableModel", "SubTitle"),
    QT_TRANSLATE_NOOP("PageTableModel", "1st Language"),
    QT_TRANSLATE_NOOP("PageTableModel", "2nd Language"),
    QT_TRANSLATE_NOOP("PageTableModel", "Memorandum"),
};

} // namespace

// The encoder reads m_document, not the parameter, which has been moved from by then. This relies
// on m_document being declared before m_encoder.
PageTableModel::PageTableModel(DeckDocument document, QObject *parent)
    : QAbstractTableModel(parent)
    , m_document(std::move(document))
    , m_encoder(m_document.format().encoding)
{
}

// Only the invisible root has rows; a cell has no children, as Qt expects of a table model.
int PageTableModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : m_document.pageCount(); }

int PageTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : PageTable::FieldCount;
}

QVariant PageTableModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    QString text = m_document.text(index.row(), index.column());
    // A cell shows its first line; the editor and the preview show all of it.
    if (role == Qt::DisplayRole)
        text.replace(QLatin1Char('\n'), QStringLiteral(" ⏎ "));
    return text;
}

QVariant PageTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    // Rows count from 0, the page numbers shown from 1.
    if (orientation == Qt::Vertical)
        return section + 1;
    if (section < 0 || section >= PageTable::FieldCount)
        return {};
    return QCoreApplication::translate("PageTableModel", FieldNames[static_cast<std::size_t>(section)]);
}

Qt::ItemFlags PageTableModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    // setData() is not overridden and the base version accepts nothing, so an edit has to come in
    // through replace() for the views to hear of it.
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsEditable;
}

// Pages present on both sides are overwritten in place, and only the difference is announced as
// rows removed or inserted behind them. Replacing 3 pages at 10 with 5 inserts rows 13 and 14 and
// reports 10 to 12 as changed; replacing 5 with 2 removes rows 12 to 14.
void PageTableModel::replace(int at, int count, const std::vector<DocumentPage> &pages)
{
    const int added = static_cast<int>(pages.size());
    const int common = std::min(count, added);
    if (count > added) {
        beginRemoveRows({}, at + common, at + count - 1);
        // The document has to change between the begin and end calls, since the views take the row
        // count from it.
        m_document.replace(at, count, pages);
        endRemoveRows();
    } else if (added > count) {
        beginInsertRows({}, at + common, at + added - 1);
        m_document.replace(at, count, pages);
        endInsertRows();
    } else {
        m_document.replace(at, count, pages);
    }
    // With no common pages the last row would come before the first, so nothing is reported.
    if (common > 0)
        emit dataChanged(index(at, 0), index(at + common - 1, PageTable::FieldCount - 1));
    if (count != added)
        emit headerDataChanged(Qt::Vertical, at, rowCount() - 1);
}

void PageTableModel::reset(DeckDocument document)
{
    beginResetModel();
    m_document = std::move(document);
    // Follows the new document's encoding, by which fieldText() measures its cut; it must come
    // after the assignment above.
    m_encoder = FieldEncoder(m_document.format().encoding);
    endResetModel();
}

bool PageTableModel::pageHolds(int page, const QString &text) const
{
    // Stops at the first field that matches; an empty text matches on any page.
    for (int field = 0; field < PageTable::FieldCount; ++field) {
        if (m_document.text(page, field).contains(text, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

QString PageTableModel::fieldText(const QString &typed) const
{
    QString text = typed;
    // The pair goes first; otherwise its CR would become a second line feed and one break would
    // turn into two.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    text.replace(QChar::LineSeparator, QLatin1Char('\n'));
    // PageTable ends each field with this byte, so within a text it would read as the field's end.
    text.remove(QChar(PageTable::FieldEnd));
    // The cut comes last, so that characters folded or removed above do not use up the byte limit.
    return m_encoder.cutToBytes(text, static_cast<qsizetype>(DeckReader::MaxFieldBytes));
}

} // namespace cardeon::deck
