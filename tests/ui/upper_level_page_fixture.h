#pragma once

// The sequence, panel or calendar page shown on its own, as the editor frame
// shows it: stored files of the level below in its start directory, its two
// lists found by the names a screen reader reads.

#include <QListWidget>
#include <QTreeWidget>
#include <QtTest>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "editor/editor_session.h"
#include "support/test_app.h"
#include "ui/upper_level_pages.h"
#include "ui/windows.h"
#include "upper_level_helpers.h"

namespace uitest {

struct PageSetup {
  content::ContentKind kind;
  // The level below: its folder and the files written there, each holding
  // `content`.
  const char* lowerFolder;
  std::vector<const char*> storedFiles;
  const char* content;
  int width;
  QString filesName;
  QString entriesName;
};

struct UpperLevelPageFixture {
  TestApp app;
  ui::Windows windows;
  editor::EditorSession session{app.StartDirectory()};
  std::unique_ptr<ui::EditorPage> page;
  QListWidget* files = nullptr;
  QTreeWidget* entries = nullptr;

  // Makes and shows the page; `findWindows` runs after the page is made, as
  // the program makes the page before the windows it looks up late.
  void Show(const PageSetup& setup, const std::function<void()>& findWindows = {}) {
    for (const char* name : setup.storedFiles) {
      std::ofstream(app.StartDirectory() / setup.lowerFolder / name) << setup.content;
    }
    page = ui::MakeUpperLevelPage(setup.kind, app.Context(), windows, session, nullptr);
    if (findWindows) findWindows();
    session.ShowPage(setup.kind);
    page->Setup();
    page->resize(setup.width, 400);
    page->show();
    QVERIFY(QTest::qWaitForWindowExposed(page.get()));
    files = Named<QListWidget>(*page, setup.filesName);
    entries = Named<QTreeWidget>(*page, setup.entriesName);
    QVERIFY(files && entries);
  }

  // Every row's first `columns` texts.
  QList<QStringList> Shown(int columns) const {
    QList<QStringList> rows;
    for (int i = 0; i < entries->topLevelItemCount(); ++i) {
      QStringList texts;
      for (int column = 0; column < columns; ++column)
        texts << entries->topLevelItem(i)->text(column);
      rows << texts;
    }
    return rows;
  }

  int FileRow(const QString& name) const {
    return files->row(files->findItems(name, Qt::MatchExactly).value(0));
  }
};

}  // namespace uitest
