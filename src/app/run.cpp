// The program's end, caught in one place for every entry point.
#include "app/run.hpp"

#include <exception>
#include <string>

#include "app/command_line.hpp"
#include "app/main_loop.hpp"
#include "console/console.hpp"

namespace app {

// main_loop does not return: it leaves by an exception, and the normal end is a ProgramEnd as
// well. The console lives inside the try block, so it is gone before the result reaches the
// caller, while the front end lives on.
console::ProgramEnd run(console::FrontEnd& front_end) {
  try {
    console::Console console(front_end);
    main_loop(console);
  } catch (const console::ProgramEnd& end) {
    return end;
  } catch (const std::exception& e) {
    return {1, std::string("sommen-raster: interne fout: ") + e.what()};
  } catch (...) {
    return {1, "sommen-raster: interne fout"};
  }
  return {};
}

console::ProgramEnd run_program(std::span<const char* const> arguments, const FrontEndOpener& open,
                                std::FILE* out, std::FILE* err) {
  if (const auto status = handle_command_line(arguments, out, err)) return {*status, {}};
  std::string error;
  std::unique_ptr<console::FrontEnd> front_end = open(error);
  if (!front_end) {
    std::fprintf(err, "sommen-raster: %s\n", error.c_str());
    return {1, {}};
  }
  console::ProgramEnd end = run(*front_end);
  // The console has already closed the front end after a quit or an untrapped fault, so close()
  // must bear a second call; after an internal error this is the first. The report waits until the
  // front end is gone.
  front_end->close();
  front_end.reset();
  if (!end.report.empty()) std::fprintf(err, "%s\n", end.report.c_str());
  return end;
}

}  // namespace app
