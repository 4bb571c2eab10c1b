// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "lesson/LessonRunner.h"
#include "lessonexport/LessonPlan.h"
#include "lessonexport/SoundFormat.h"

#include <QDialog>

#include <functional>

class QButtonGroup;
class QGroupBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace cardeon::lessonexport {

// What the learner chose for a lesson written to a file.
struct ExportChoices
{
    lesson::LessonOrder order = lesson::LessonOrder::PageOrder;
    PageRangeKind range = PageRangeKind::WholeDeck;
    int pages = 10; // for PagesFromCurrent
    int repeats = 1;
    SoundFormat format = SoundFormat::Opus;
    QString target;
};

// The modal dialog "レッスンの書き出し": page order or random, the range (the whole deck, the
// current Title's pages, a number of pages from the current one, or today's review when the
// window studies), the repeats of each page,
// the format and the file. Changing the format changes the file's ending. The file chooser is
// the desktop's save dialog unless a test puts another in.
class ExportLessonDialog : public QDialog
{
    Q_OBJECT
public:
    using FileChooser = std::function<QString(QWidget *parent, const QString &current)>;

    // duePages: how many pages today's review has; negative when there is no study to ask.
    ExportLessonDialog(const ExportChoices &start, int pagesFromCurrent, int duePages = -1, QWidget *parent = nullptr);

    ExportChoices choices() const;
    void setFileChooser(FileChooser chooser) { m_chooser = std::move(chooser); }
    void chooseFile();

private:
    void formatChanged();
    void updateEnabled();

    QButtonGroup *m_order = nullptr;
    QGroupBox *m_orderBox = nullptr;
    QButtonGroup *m_range = nullptr;
    QSpinBox *m_pages = nullptr;
    QSpinBox *m_repeats = nullptr;
    QComboBox *m_format = nullptr;
    QLineEdit *m_file = nullptr;
    QPushButton *m_ok = nullptr;
    FileChooser m_chooser;
};

} // namespace cardeon::lessonexport
