#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace devicelink {

// The serial device behind a zero-based port number (port n is COM(n + 1)).
struct PortDevice {
  std::string path;
  // False for adapters without DTR and RTS wired (or pseudo-terminals): the
  // modem-line operations then succeed without doing anything.
  bool modemLines = true;
};

// Ports COM1-COM32 are /dev/ttyS0-31, COM33-COM64 /dev/ttyUSB0-31 and
// COM65-COM96 /dev/ttyACM0-31, unless the folder "ports" of the start
// directory holds a text file "comN" naming another device. That file holds
// the device path on its first line; a later line "no-modem-lines" marks an
// adapter without DTR and RTS.
constexpr int kPortsPerFamily = 32;
constexpr const char* kPortsFolder = "ports";
constexpr const char* kNoModemLinesOption = "no-modem-lines";

// Nothing for a negative port number or one beyond the default families
// without an entry in the ports folder.
std::optional<PortDevice> DeviceForPort(int portNumber,
                                        const std::filesystem::path& startDirectory);

// The default device of a port number, without looking at the ports folder.
std::optional<std::string> DefaultDeviceForPort(int portNumber);

// The port number whose default device is `devicePath` (-1 when none is).
int DefaultPortForDevice(const std::string& devicePath);

// The port number of an entry name "comN" of the ports folder (-1 when the
// name is not one).
int PortForEntryName(const std::string& name);

// Reads an entry of the ports folder; nothing when it cannot be read or
// names no device.
std::optional<PortDevice> ReadPortEntry(const std::filesystem::path& entryFile);

// Writes an entry of the ports folder atomically.
bool WritePortEntry(const std::filesystem::path& startDirectory, int portNumber,
                    const PortDevice& device);

// "COM" followed by portNumber + 1.
std::string PortName(int portNumber);

// The highest port number a setting may hold (COM256, the last name Windows
// gives a port).
constexpr int kLastPortNumber = 255;

// A port as people name it: "COM5" (any letter case), a device path such as
// /dev/ttyUSB0 (an entry of the ports folder naming it first, else the
// default device families), or the stored number (COMn is n - 1, as
// PuertoSerie holds it). `error` says why the text names no port.
struct PortChoice {
  int number = -1;
  std::string error;
};
PortChoice ParsePortChoice(const std::string& text, const std::filesystem::path& startDirectory);

// How names, numbers and devices pair, for help texts: one line per device
// family, e.g. "COM1-COM32  number 0-31   /dev/ttyS0-31".
std::string PortNumberingText();

}  // namespace devicelink
