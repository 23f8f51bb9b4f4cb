#pragma once

namespace ui {

class AboutWindow;
class AnimationWindow;
class CalendarEntryWindow;
class ConfigurationWindow;
class ConnectionWindow;
class CopyNameWindow;
class DetectedFilesWindow;
class PanelScheduleWindow;
class PauseWindow;
class TemperatureWindow;
class TextItemWindow;
class TimeDateWindow;

// The program's windows, each made once at start and living until the end;
// the main window and the editor frame reach the ones they open through here.
struct Windows {
  ConfigurationWindow* configuration = nullptr;
  AnimationWindow* animation = nullptr;
  TextItemWindow* text = nullptr;
  PauseWindow* pause = nullptr;
  TemperatureWindow* temperature = nullptr;
  TimeDateWindow* timeDate = nullptr;
  PanelScheduleWindow* panelSchedule = nullptr;
  ConnectionWindow* connection = nullptr;
  CalendarEntryWindow* calendarEntry = nullptr;
  CopyNameWindow* copyName = nullptr;
  AboutWindow* about = nullptr;
  DetectedFilesWindow* detectedFiles = nullptr;
};

}  // namespace ui
