// crystalkeep (水晶守望): the game's executable.
#include <CLI/CLI.hpp>

#include <cstdio>
#include <iostream>
#include <string>

#include "headless.hpp"

int main(int argc, char** argv) {
  CLI::App cli{"水晶守望 (crystalkeep): defend the main crystal against waves of monsters.",
               "crystalkeep"};
  cli.set_version_flag("--version", std::string("crystalkeep ") + CK_VERSION);

  ck::app::HeadlessOptions options;
  bool headless = false;
  cli.add_flag("--headless", headless, "Run without a window and print a JSON summary");
  cli.add_option("--seed", options.seed, "Seed of the game's random generator")
      ->check(CLI::NonNegativeNumber);
  cli.add_option("--seconds", options.seconds, "Game time to run, in seconds")
      ->check(CLI::PositiveNumber);

  try {
    cli.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    return cli.exit(e);
  } catch (const CLI::CallForVersion& e) {
    return cli.exit(e);
  } catch (const CLI::ParseError& e) {
    std::cerr << "crystalkeep: " << e.what() << "\n"
              << "Run 'crystalkeep --help' for the options.\n";
    return 2;
  }

  if (!headless) std::cerr << "crystalkeep: this build has no window yet; running headless.\n";
  return ck::app::run_headless(options, std::cout);
}
