// The one table of the keys: what each key does, what the screen shows after it, and the words
// for it. The dispatch of the keys, the redraw after them, the help lines over the picture (F1),
// --help, the manual page and the key tables of the README and the manual are all made from it
// or checked against it, so that they cannot drift apart.
#pragma once
#include <array>
#include <string>

#include "fenster_graf.h"

namespace driver {
// What a key asks for.
enum class Command {
  None, StepForward, StepBack, LargerStep, SmallerStep, NextEvent, PreviousEvent,
  NextVisibleEvent, PreviousVisibleEvent, Contacts, Measurements, TimeModel, Pause, SaveBmp,
  SavePng, Redraw, Help, NewParameters, End, MapView, Play,
};

// What the screen shows after a key's command: the picture painted anew, or the picture as it
// stands (the line over it may say what the key did).
enum class Redraw { Picture, Nothing };

struct KeyCommand {
  // One or two keys (a pair such as cursor right and left) and what each of them does; the
  // window handles Strg-C itself, so that row has no key.
  std::array<console::Key, 2> Keys;
  std::array<Command, 2> Commands;
  Redraw After;         // for both keys of the row
  const char* Names;    // as --help and the help lines name the keys
  const char* Meaning;  // --help's and the help lines' words; %s stands for the program's name
  const char* Readme;   // the first column of the key tables of the README and the manual
};

// In the order of the documents' key tables, of --help and of the help lines.
extern const std::array<KeyCommand, 16> KeyTable;
// What a key does (Command::None for a key of no command).
Command CommandOf(console::Key key);
// What the screen shows after a command of the table.
Redraw RedrawAfter(Command command);
// The table's meaning with the program's name in place of %s.
std::string KeyMeaning(const KeyCommand& key, const std::string& program);
// The help line of a row: its names right-aligned before a colon, then the meaning.
std::string HelpLine(const KeyCommand& key, const std::string& program);
// The first line of the help over the picture, which names no key.
extern const std::string HelpHeading;
}  // namespace driver
