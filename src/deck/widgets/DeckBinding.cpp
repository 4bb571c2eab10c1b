#include "deck/widgets/DeckBinding.h"

namespace cardeon::deck {

DeckBinding::DeckBinding(shell::MainWindowContext &context, QObject *parent)
    : QObject(parent)
    , m_context(context)
{
}

DeckBinding::~DeckBinding() = default;

void DeckBinding::startUp() { }
QString DeckBinding::currentField(int) const { return {}; }
int DeckBinding::currentPage() const { return 0; }
int DeckBinding::pageCount() const { return 0; }
QString DeckBinding::dataFilePath() const { return {}; }
int DeckBinding::showCurrentPage() { return 0; }
int DeckBinding::nextPage() { return -1; }
int DeckBinding::randomPage() { return -1; }
int DeckBinding::toggleHiddenFields() { return 0; }
bool DeckBinding::hiddenShown() const { return false; }

} // namespace cardeon::deck
