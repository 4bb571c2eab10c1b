// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "deck/widgets/DataFileDesktop.h"
#include "deck/widgets/DeckBinding.h"
#include "shell/CommandDispatcher.h"
#include "support/PageControls.h"
#include "support/RecordingMessages.h"
#include "support/TestSettings.h"

#include <QComboBox>
#include <QLabel>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include <memory>

namespace cardeon::test {

// Answers the data-file dialogs as told and records the files handed to the editor, which takes
// them unless told there is none.
class ScriptedDesktop : public deck::DataFileDesktop
{
public:
    std::optional<OpenChoice> chooseFileToOpen(QWidget *, const QString &folder) override
    {
        askedFolder = folder;
        return openAnswer;
    }
    std::optional<QString> chooseNewFile(QWidget *) override { return newAnswer; }
    bool openInEditor(const QString &path) override
    {
        handedOver.append(path);
        return editorFound;
    }
    std::optional<OpenChoice> chooseSaveFile(QWidget *) override { return saveAnswer; }

    std::optional<OpenChoice> openAnswer;
    QString askedFolder;
    std::optional<QString> newAnswer;
    std::optional<OpenChoice> saveAnswer;
    QStringList handedOver;
    bool editorFound = true; // false: the desktop has no program for the file
};

// The deck's controls in a real window with a recording message seam, a private settings store
// and a folder for data files; the binding is made by start().
class DeckWindow
{
public:
    DeckWindow() { makePageControls(window, controls); }

    QString writeFile(const QString &name, const QByteArray &bytes) const
    {
        QString path = folder.filePath(name);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
            qFatal("cannot write %s", qPrintable(path));
        return path;
    }

    // Makes the binding and runs its start-up with the given default deck file.
    deck::DeckBinding &start(const QString &defaultFile = {})
    {
        auto scripted = std::make_unique<ScriptedDesktop>();
        desktop = scripted.get();
        binding = std::make_unique<deck::DeckBinding>(
            controls, settings.store(), commands, messages, std::move(scripted), &window);
        binding->setDefaultDataFilePath(
            defaultFile.isEmpty() ? folder.filePath(QStringLiteral("none.csv")) : defaultFile);
        binding->startUp();
        return *binding;
    }

    QStringList fields() const
    {
        return { controls.subTitleEdit->toPlainText(), controls.firstEdit->toPlainText(),
            controls.secondEdit->toPlainText(), controls.memoEdit->toPlainText() };
    }
    QStringList comboEntries() const
    {
        QStringList entries;
        for (int i = 0; i < controls.titleCombo->count(); ++i)
            entries.append(controls.titleCombo->itemText(i));
        return entries;
    }
    QString counter() const { return controls.pageCounter->text(); }

    QTemporaryDir folder;
    QMainWindow window;
    deck::DeckBinding::Controls controls;
    shell::CommandDispatcher commands;
    TestSettings settings;
    RecordingMessages messages;
    std::unique_ptr<deck::DeckBinding> binding;
    ScriptedDesktop *desktop = nullptr;
};

} // namespace cardeon::test
