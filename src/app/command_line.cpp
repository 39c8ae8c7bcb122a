// Prints the usage text or the version, or refuses an argument, before the game starts.
#include "app/command_line.hpp"

namespace app {

namespace {

// Printed with %.*s throughout, because a string_view carries a length and does not promise a
// closing zero; the size is cast to int, the type that printf's precision takes.
constexpr std::string_view kProgramName = "sommen-raster";

// Kept by hand beside known(): an option added there is accepted without being listed here.
constexpr std::string_view kUsage =
    "Gebruik: sommen-raster [--terminal | --window [--square-pixels]] [--stil]\n"
    "\n"
    "Sommen-raster is een puzzel met cijfers voor een tekstscherm van 80 x 25.\n"
    "Vul een vierkant van 2 x 2 tot 9 x 9 vakken met de cijfers 1 tot 9, zodat\n"
    "elke rij, elke kolom en de diagonaal van linksboven naar rechtsonder samen\n"
    "het getal vormen dat ernaast of eronder staat.\n"
    "\n"
    "Toetsen in het spel:\n"
    "  pijltjestoetsen  de cursor verplaatsen\n"
    "  1 tot 9          een cijfer in het vak zetten\n"
    "  0 of spatie      het vak leegmaken\n"
    "  F1               een oplossing tonen (het spel eindigt)\n"
    "  Esc              het spel afbreken (J/N)\n"
    "In de menu's kiest u met een cijfer, in de instrukties bladert u met\n"
    "PgUp en PgDn en gaat u met Esc terug.\n"
    "\n"
    "Opties:\n"
    "  --terminal         in de terminal spelen (van minstens 80 x 25 tekens)\n"
    "  --window           in een eigen venster spelen (Alt+Enter: volledig scherm)\n"
    "  --square-pixels    het venster in vierkante pixels in plaats van 4:3\n"
    "  --stil             zonder geluid spelen\n"
    "  --help, --version  deze tekst of het versienummer tonen en stoppen\n"
    "Zonder --terminal of --window speelt het spel in de terminal als het daarin\n"
    "gestart is, en anders in een venster (als DISPLAY of WAYLAND_DISPLAY gezet is).\n";

constexpr std::string_view kTerminalOption = "--terminal";
constexpr std::string_view kWindowOption = "--window";
constexpr std::string_view kQuietOption = "--stil";
constexpr std::string_view kSquarePixelsOption = "--square-pixels";

// An exact match, case included: "--term", "--Window" and "--window=1" are all unknown. An option
// missing here is refused, whatever the functions below would do with it.
bool known(std::string_view argument) {
  return argument == "--help" || argument == "--version" || argument == kTerminalOption ||
         argument == kWindowOption || argument == kQuietOption || argument == kSquarePixelsOption;
}

}  // namespace

std::optional<int> handle_command_line(std::span<const char* const> arguments, std::FILE* out,
                                       std::FILE* err) {
  // The first argument is the program's own name, so one argument means that nothing was asked.
  // Leaving here also keeps subspan(1) below valid, which is undefined on an empty span.
  if (arguments.size() <= 1) return std::nullopt;
  // Every argument must be known before any is acted on, so "--help --bogus" is refused too.
  for (const char* argument : arguments.subspan(1)) {
    if (!known(argument)) {
      std::fprintf(err, "%.*s: onbekend argument '%s' (probeer '%.*s --help')\n",
                   static_cast<int>(kProgramName.size()), kProgramName.data(), argument,
                   static_cast<int>(kProgramName.size()), kProgramName.data());
      return kExitBadArgument;
    }
  }
  // Both flags are gathered over the whole line before they are compared, so the order of the
  // options does not matter and giving the same one twice does no harm. This comes before --help
  // is answered: "--help --terminal --window" is refused with status 2.
  bool terminal = false, window = false;
  for (const char* argument : arguments.subspan(1)) {
    terminal = terminal || argument == kTerminalOption;
    window = window || argument == kWindowOption;
  }
  if (terminal && window) {
    std::fprintf(err, "%.*s: kies --terminal of --window, niet allebei\n",
                 static_cast<int>(kProgramName.size()), kProgramName.data());
    return kExitBadArgument;
  }
  // The first of the two in the order given wins: "--version --help" prints only the version.
  for (const char* argument : arguments.subspan(1)) {
    const std::string_view text = argument;
    if (text == "--help") {
      std::fwrite(kUsage.data(), 1, kUsage.size(), out);
      return 0;
    }
    if (text == "--version") {
      std::fprintf(out, "%.*s %.*s\n", static_cast<int>(kProgramName.size()), kProgramName.data(),
                   static_cast<int>(kVersion.size()), kVersion.data());
      return 0;
    }
  }
  return std::nullopt;  // only a front end asked for: play
}

// Stops at the first front end named. Since handle_command_line refuses both together, the order
// cannot change the answer. The guard on the subspan lets an empty span through as kEither.
FrontEnd front_end_asked(std::span<const char* const> arguments) {
  for (const char* argument : arguments.subspan(arguments.empty() ? 0 : 1)) {
    if (argument == kTerminalOption) return FrontEnd::kTerminal;
    if (argument == kWindowOption) return FrontEnd::kWindow;
  }
  return FrontEnd::kEither;
}

bool sound_asked(std::span<const char* const> arguments) {
  for (const char* argument : arguments.subspan(arguments.empty() ? 0 : 1)) {
    if (argument == kQuietOption) return false;
  }
  return true;
}

// Does not look at the front end: handle_command_line also lets --square-pixels through alone or
// with --terminal, so true does not mean that a window was chosen.
bool square_pixels_asked(std::span<const char* const> arguments) {
  for (const char* argument : arguments.subspan(arguments.empty() ? 0 : 1)) {
    if (argument == kSquarePixelsOption) return true;
  }
  return false;
}

// An explicit choice wins without a look at the other two: kWindow stays kWindow even without a
// display. For kEither, a terminal goes before a display, so with both present the game runs in
// the terminal.
FrontEnd choose_front_end(FrontEnd asked, bool on_terminal, bool display) {
  if (asked != FrontEnd::kEither) return asked;
  if (on_terminal) return FrontEnd::kTerminal;
  // With neither, the terminal front end says in its own words what it lacks.
  return display ? FrontEnd::kWindow : FrontEnd::kTerminal;
}

}  // namespace app
