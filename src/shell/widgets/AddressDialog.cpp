// SPDX-License-Identifier: GPL-3.0-or-later

#include "shell/widgets/AddressDialog.h"

#include <QClipboard>
#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace cardeon::shell {

namespace {

// Builds the whole dialog in the constructor and leaves a single action for later: the copy button
// puts the address on the clipboard and keeps the dialog open, while OK accepts and ends it.
constexpr int widestAddress = 640; // pixels; a longer address scrolls in its field

} // namespace

AddressDialog::AddressDialog(const QString &text, const QString &address, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("AddressDialog"));
    setWindowTitle(QStringLiteral("cardeon"));
    setModal(true);

    auto *message = new QLabel(text, this);
    message->setObjectName(QStringLiteral("AddressMessage"));
    // A "<" in the message shows as written instead of being read as markup.
    message->setTextFormat(Qt::PlainText);
    message->setWordWrap(true);

    m_address = new QLineEdit(address, this);
    m_address->setObjectName(QStringLiteral("AddressField"));
    m_address->setAccessibleName(tr("開けなかった場所"));
    m_address->setReadOnly(true);
    // Text 300 pixels wide asks for 324; text 700 pixels wide is held at 640.
    m_address->setMinimumWidth(std::min(widestAddress, m_address->fontMetrics().horizontalAdvance(address) + 24));
    message->setBuddy(m_address);

    auto *buttons = new QDialogButtonBox(this);
    auto *copy = buttons->addButton(tr("コピー(&C)"), QDialogButtonBox::ActionRole);
    copy->setObjectName(QStringLiteral("CopyButton"));
    // Buttons in a dialog are auto-default at first, so a focused copy button would take Enter
    // from OK.
    copy->setAutoDefault(false);
    auto *ok = buttons->addButton(QDialogButtonBox::Ok);
    ok->setObjectName(QStringLiteral("OkButton"));
    ok->setDefault(true);
    connect(copy, &QPushButton::clicked, this, &AddressDialog::copyAddress);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(message);
    layout->addWidget(m_address);
    layout->addWidget(buttons);

    m_address->selectAll();
    m_address->setFocus();
}

void AddressDialog::copyAddress()
{
    // Takes the field's whole text, whatever part the user had selected, then selects it again.
    if (QClipboard *clipboard = QGuiApplication::clipboard())
        clipboard->setText(m_address->text());
    m_address->selectAll();
    m_address->setFocus();
}

} // namespace cardeon::shell
