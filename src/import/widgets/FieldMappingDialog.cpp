// SPDX-License-Identifier: GPL-3.0-or-later

#include "import/widgets/FieldMappingDialog.h"

#include "import/ImportedDeck.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace cardeon::import {

namespace {

// The page fields' names, as every screen of the program names them.
QStringList pageFieldNames()
{
    // The order is that of FieldMapping::sources, and index 4 is the one field that takes several
    // sources. tr is called through the dialog's class, so these strings belong to its translation
    // context.
    return { FieldMappingDialog::tr("Title"), FieldMappingDialog::tr("SubTitle"),
        FieldMappingDialog::tr("1st Language"), FieldMappingDialog::tr("2nd Language"),
        FieldMappingDialog::tr("Memorandum") };
}

// Runs parallel to pageFieldNames. These names identify the widgets and, unlike the shown ones, do
// not change with the language.
const std::array<const char *, 5> pageFieldObjectNames { "titleSource", "subTitleSource", "firstLanguageSource",
    "secondLanguageSource", "memorandumSources" };

} // namespace

// Builds one tab for each note type that has notes, preset from `mappings` or, for a type missing
// there, from its default. From then on the choices live in the widgets: a change refreshes that
// tab's preview, and mappings() reads them back.
FieldMappingDialog::FieldMappingDialog(
    const Collection &collection, const QHash<qint64, FieldMapping> &mappings, QWidget *parent)
    : QDialog(parent)
    , m_collection(collection)
{
    setObjectName(QStringLiteral("FieldMappingDialog"));
    setWindowTitle(tr("取り込むフィールドの割り当て"));
    auto *layout = new QVBoxLayout(this);
    auto *intro = new QLabel(tr("ノートの種類ごとに、どのフィールドをページのどの欄に入れるか選んでください。"), this);
    intro->setWordWrap(true);
    layout->addWidget(intro);
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("noteTypeTabs"));
    m_tabs->setAccessibleName(tr("ノートの種類"));
    layout->addWidget(m_tabs);
    m_pages.reserve(static_cast<std::size_t>(collection.types.size()));
    for (const NoteType &type : collection.types) {
        // A type without notes has nothing to preview, so it gets no tab, and mappings() has no
        // entry for it either.
        const bool used = std::any_of(
            collection.notes.begin(), collection.notes.end(), [&](const Note &note) { return note.typeId == type.id; });
        if (!used)
            continue;
        // The page is stored first and filled in place, so the widget pointers that buildPage sets
        // are where the refresh handler and mappings() look for them.
        m_pages.push_back({});
        TypePage &page = m_pages.back();
        page.typeId = type.id;
        m_tabs->addTab(buildPage(type, mappings.value(type.id, FieldMapping::defaultFor(type)), page),
            type.name.isEmpty() ? tr("（名前なし）") : type.name);
        // The handlers are connected after the presets are made, so the first preview has to be
        // asked for here.
        updatePreview(page);
    }
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->setObjectName(QStringLiteral("buttons"));
    buttons->button(QDialogButtonBox::Ok)->setText(tr("取り込む"));
    buttons->button(QDialogButtonBox::Cancel)->setText(tr("キャンセル"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    resize(720, 480);
}

// Creates the widgets of one tab and notes in `page` those that are read or refilled later. They
// have the returned widget as their parent and are deleted with it.
QWidget *FieldMappingDialog::buildPage(const NoteType &type, const FieldMapping &mapping, TypePage &page)
{
    auto *widget = new QWidget(m_tabs);
    auto *layout = new QVBoxLayout(widget);
    auto *form = new QFormLayout;
    layout->addLayout(form);
    const QStringList names = pageFieldNames();
    // Finds the page by its type's id at each change instead of holding a reference, so it does
    // not depend on where m_pages keeps its elements.
    const auto refresh = [this, typeId = type.id] {
        for (const TypePage &candidate : m_pages) {
            if (candidate.typeId == typeId)
                updatePreview(candidate);
        }
    };
    for (std::size_t at = 0; at < page.single.size(); ++at) {
        auto *combo = new QComboBox(widget);
        combo->setObjectName(QLatin1String(pageFieldObjectNames[at]));
        combo->setAccessibleName(names[static_cast<qsizetype>(at)]);
        // An invalid value stands for no source. A number such as 0 would not do, because 0 is the
        // first field.
        combo->addItem(tr("（なし）"), QVariant());
        combo->addItem(tr("デッキの名前"), FieldMapping::DeckName);
        for (int field = 0; field < type.fields.size(); ++field)
            combo->addItem(type.fields[field], field);
        const QList<int> &sources = mapping.sources[at];
        // Two fixed rows come first, so field 0 is at row 2. findData gives -1 for a source the
        // type does not offer, and max turns that into row 0, no source. A box shows one source,
        // so just the first of the list counts.
        combo->setCurrentIndex(sources.isEmpty() ? 0 : std::max(0, combo->findData(sources.constFirst())));
        connect(combo, &QComboBox::currentIndexChanged, this, refresh);
        form->addRow(names[static_cast<qsizetype>(at)], combo);
        page.single[at] = combo;
    }
    page.memorandum = new QListWidget(widget);
    page.memorandum->setObjectName(QLatin1String(pageFieldObjectNames[4]));
    page.memorandum->setAccessibleName(names[4]);
    page.memorandum->setMaximumHeight(100);
    // Keeps the source number with the item, because rows and fields differ: the deck name takes
    // row 0 and field 0 is at row 1.
    const auto addSource = [&](const QString &text, int source) {
        auto *item = new QListWidgetItem(text, page.memorandum);
        item->setData(Qt::UserRole, source);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(mapping.sources[4].contains(source) ? Qt::Checked : Qt::Unchecked);
    };
    addSource(tr("デッキの名前"), FieldMapping::DeckName);
    for (int field = 0; field < type.fields.size(); ++field)
        addSource(type.fields[field], field);
    // Connected after the items are filled, since setting their data, flags and check state can
    // emit itemChanged as well.
    connect(page.memorandum, &QListWidget::itemChanged, this, refresh);
    form->addRow(names[4], page.memorandum);

    page.preview = new QTableWidget(0, 5, widget);
    page.preview->setObjectName(QStringLiteral("preview"));
    page.preview->setAccessibleName(tr("最初のノートがなるページ"));
    page.preview->setHorizontalHeaderLabels(names);
    page.preview->setEditTriggers(QAbstractItemView::NoEditTriggers);
    page.preview->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    layout->addWidget(page.preview);
    return widget;
}

// Reads a tab back into a mapping. A box gives one source or leaves its list empty. Ticked
// memorandum rows are added in row order, the deck name first, so a preset of fields 2, 0 comes
// back as 0, 2.
FieldMapping FieldMappingDialog::mappingOf(const TypePage &page) const
{
    FieldMapping mapping;
    for (std::size_t at = 0; at < page.single.size(); ++at) {
        const QVariant source = page.single[at]->currentData();
        if (source.isValid())
            mapping.sources[at] = { source.toInt() };
    }
    for (int row = 0; row < page.memorandum->count(); ++row) {
        const QListWidgetItem *item = page.memorandum->item(row);
        if (item->checkState() == Qt::Checked)
            mapping.sources[4].append(item->data(Qt::UserRole).toInt());
    }
    return mapping;
}

// Refills the table from the first notes of the page's type, using the choices the widgets hold
// now. It runs once when the tab is made and again after each change.
void FieldMappingDialog::updatePreview(const TypePage &page)
{
    // The table is the last widget buildPage makes; until it exists there is nothing to fill.
    if (!page.preview)
        return;
    const NoteType *type = m_collection.type(page.typeId);
    if (!type)
        return;
    const FieldMapping mapping = mappingOf(page);
    // Removing the rows also deletes their old items, which the table owns.
    page.preview->setRowCount(0);
    // pageOf takes this as an argument; the preview makes no use of the value.
    int cut = 0;
    for (const Note &note : m_collection.notes) {
        if (note.typeId != page.typeId)
            continue;
        const int row = page.preview->rowCount();
        // Read before the insertion, the row count is both the new row's index and the number of
        // notes shown, so the walk stops once PreviewNotes are there.
        if (row == PreviewNotes)
            break;
        page.preview->insertRow(row);
        const deck::PageTexts texts = ImportedDeck::pageOf(note, *type, mapping, cut);
        for (int column = 0; column < 5; ++column)
            page.preview->setItem(row, column, new QTableWidgetItem(texts[static_cast<std::size_t>(column)]));
    }
}

// Built anew from the widgets at each call. It holds the types that have a tab, so a look-up for
// another type needs a fallback.
QHash<qint64, FieldMapping> FieldMappingDialog::mappings() const
{
    QHash<qint64, FieldMapping> mappings;
    for (const TypePage &page : m_pages)
        mappings.insert(page.typeId, mappingOf(page));
    return mappings;
}

} // namespace cardeon::import
