// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPointer>
#include <QSyntaxHighlighter>
#include <QTextDocument>

namespace cardeon::speech {

// Leaves out of sight the brackets of the readings a deck writes (漢字[かんじ]) and the space
// before their kanji, while the reading is shown above the kanji instead. Only how the text is
// drawn changes: the field's text keeps its brackets, so what is copied, spoken and stored is the
// deck's own text, and while the learner edits the field the brackets are shown as they are.
class BracketHider : public QSyntaxHighlighter
{
    Q_OBJECT
public:
    explicit BracketHider(QTextDocument *document);

    void setHiding(bool hiding);
    bool hiding() const { return m_hiding; }
    // The field's text changed: whether it writes readings in brackets now.
    void textChanged(bool hasWrittenReadings);

protected:
    void highlightBlock(const QString &text) override;

private:
    void watch();

    QPointer<QTextDocument> m_document;
    bool m_hiding = false;
    bool m_hasWrittenReadings = false;
    bool m_attaching = false;
};

} // namespace cardeon::speech
