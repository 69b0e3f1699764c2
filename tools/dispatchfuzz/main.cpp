// Random calls through the control's dispatch interface, as a hostile host
// would make them: known and unknown dispatch identifiers, wrong argument
// counts and variant types, edge values, interleaved with resizes, repaints,
// event pumps and input. Every method the control has built is called; the
// list is asked of the control, so new methods are fuzzed as they land.
//
//   velum-dispatchfuzz [--module libVelum.so] [--seed N] [--episodes N | --seconds T]
//                      [--first N] [--jobs J] [--steps N] [--limit S] [--max-side PX]
//                      [--memory-mb MB] [--no-minimize] [--minimize-seconds T] [--keep-dir DIR]
//                      [--exclude NAME,NAME]
//   velum-dispatchfuzz [--module ...] --seed N --replay EPISODE [--steps N] [--keep 3,10-12] [--trace]
//
// --module registers the module in a private registry first; without it the
// control is made from the registry the environment names. --exclude leaves
// methods out, to look past failures already known (the plan then differs
// from the one without them). Exit status 0 when no episode failed.
#include "Episode.h"
#include "Supervisor.h"

#include "platform/com/ClassFactory.h"
#include "platform/com/EnvironmentHelp.h"
#include "platform/files/TempFolder.h"
#include "platform/runtime/CNumbers.h"
#include "platform/runtime/Version.h"
#include "platform/ui/DisplayCheck.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <memory>
#include <string>
#include <unistd.h>

using namespace dispatchfuzz;

namespace {

const char kUsage[] =
    "usage: velum-dispatchfuzz [--module M] [--seed N] [--episodes N] [--seconds T] [--first N] [--jobs J]\n"
    "                          [--steps N] [--limit S] [--max-side PX] [--memory-mb MB] [--no-minimize]\n"
    "                          [--minimize-seconds T] [--keep-dir DIR] [--exclude NAME,NAME]\n"
    "       velum-dispatchfuzz [--module M] --seed N --replay EPISODE [--steps N] [--keep LIST] [--trace]\n"
    "       velum-dispatchfuzz --help | --version\n";

int usage()
{
    std::fprintf(stderr, "%s", kUsage);
    return 2;
}

void printHelp()
{
    std::printf("%s", kUsage);
    std::printf("Calls the control through its dispatch interface as a hostile host would, in episodes of random\n"
                "steps, each in a process of its own; checks every call against the contract and cuts a failing\n"
                "episode down to the steps that cause it, printed with the command that replays it.\n"
                "\n"
                "options:\n"
                "  --module M            register the module M in a private registry first (else the registry's)\n"
                "  --seed N              the seed: the same seed gives the same calls\n"
                "  --episodes N          run N episodes (default 20; 0 with --seconds: no count)\n"
                "  --seconds T           run episodes for T seconds at most\n"
                "  --first N             the first episode's number (default 0)\n"
                "  --jobs J              episodes run side by side (default 1)\n"
                "  --steps N             steps an episode (default 500)\n"
                "  --limit S             a step taking longer than S seconds is a failure (default 10)\n"
                "  --max-side PX         the largest window side the steps resize to\n"
                "  --memory-mb MB        an episode's address-space limit (default 4096)\n"
                "  --no-minimize         report failing episodes whole\n"
                "  --minimize-seconds T  time for cutting a failing episode down (default 300)\n"
                "  --keep-dir DIR        where the logs of failing episodes are kept (default a temporary folder)\n"
                "  --exclude NAME,NAME   leave these methods out\n"
                "  --replay EPISODE      run one episode here; --keep 3,10-12 runs only those steps, --trace\n"
                "                        prints each\n"
                "  --help                print this help and exit\n"
                "  --version             print the version and exit\n"
                "\n"
                "%s"
                "  DISPLAY         the X display the episodes' windows are shown on (xvfb-run provides one)\n"
                "\n"
                "exit status: 0 no episode failed, 1 one did, 2 a bad command line, no display or an episode\n"
                "that cannot be started, 3 the module cannot be registered.\n",
        vsys::environmentHelp(true).c_str());
}

bool parseKeep(const std::string& text, std::vector<std::pair<int, int>>& out)
{
    size_t i = 0;
    while (i < text.size()) {
        size_t comma = text.find(',', i);
        if (comma == std::string::npos)
            comma = text.size();
        const std::string part = text.substr(i, comma - i);
        const size_t dash = part.find('-');
        if (part.empty())
            return false;
        if (dash == std::string::npos)
            out.emplace_back(vsys::cAtoi(part), vsys::cAtoi(part));
        else
            out.emplace_back(vsys::cAtoi(part.substr(0, dash)), vsys::cAtoi(part.substr(dash + 1)));
        i = comma + 1;
    }
    return !out.empty();
}

bool registerModule(const std::string& module, std::unique_ptr<vsys::TempFolder>& registry)
{
    registry = std::make_unique<vsys::TempFolder>("velum-fuzzreg-");
    if (!registry->ok())
        return false;
    ::setenv("VELUM_REGISTRY", registry->file("registry").c_str(), 1);
    // The registry keeps the path the module was loaded from, and episodes run in folders of their own.
    char* full = ::realpath(module.c_str(), nullptr);
    const std::string path = full ? full : module;
    std::free(full);
    void* h = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!h) {
        std::fprintf(stderr, "velum-dispatchfuzz: cannot load %s: %s\n", module.c_str(), ::dlerror());
        return false;
    }
    auto reg = reinterpret_cast<vsys::RegisterServerFn>(::dlsym(h, "DllRegisterServer"));
    const bool ok = reg && reg() == vsys::S_OK;
    // The module stays loaded in this process only for registering; children load their own.
    ::dlclose(h);
    if (!ok)
        std::fprintf(stderr, "velum-dispatchfuzz: %s did not register\n", module.c_str());
    return ok;
}

std::string selfPath()
{
    char buf[4096];
    const ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
    return n > 0 ? std::string(buf, static_cast<size_t>(n)) : std::string();
}

} // namespace

int main(int argc, char** argv)
{
    CampaignOptions campaign;
    EpisodeOptions episode;
    std::string module;
    bool child = false;
    int replay = -1;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto value = [&]() -> std::string { return i + 1 < argc ? argv[++i] : std::string(); };
        if (a == "--help" || a == "-h") {
            printHelp();
            return 0;
        }
        if (a == "--version") {
            std::printf("velum-dispatchfuzz (Velum) %s\n", vsys::velumVersion());
            return 0;
        }
        if (a == "--module")
            module = value();
        else if (a == "--seed")
            campaign.seed = std::strtoull(value().c_str(), nullptr, 10);
        else if (a == "--episodes")
            campaign.episodes = vsys::cAtoi(value());
        else if (a == "--first")
            campaign.firstEpisode = vsys::cAtoi(value());
        else if (a == "--seconds")
            campaign.seconds = vsys::cAtof(value());
        else if (a == "--jobs")
            campaign.jobs = std::max(1, vsys::cAtoi(value()));
        else if (a == "--steps")
            campaign.steps = vsys::cAtoi(value());
        else if (a == "--limit")
            campaign.stepLimitSeconds = vsys::cAtof(value());
        else if (a == "--max-side")
            campaign.maxSide = vsys::cAtoi(value());
        else if (a == "--memory-mb")
            campaign.memoryMb = vsys::cAtoi(value());
        else if (a == "--no-minimize")
            campaign.minimize = false;
        else if (a == "--minimize-seconds")
            campaign.minimizeSeconds = vsys::cAtof(value());
        else if (a == "--exclude")
            campaign.exclude = value();
        else if (a == "--keep-dir")
            campaign.keepDir = value();
        else if (a == "--child")
            child = true;
        else if (a == "--episode" || a == "--replay")
            replay = vsys::cAtoi(value());
        else if (a == "--keep") {
            if (!parseKeep(value(), episode.keep))
                return usage();
        } else if (a == "--trace")
            episode.trace = true;
        else if (a == "--list")
            episode.list = true;
        else
            return usage();
    }
    if (campaign.steps < 1 || campaign.stepLimitSeconds <= 0 || (campaign.episodes <= 0 && campaign.seconds <= 0))
        return usage();
    if (int refused = vsys::refuseWithoutDisplay("velum-dispatchfuzz"))
        return refused;

    std::unique_ptr<vsys::TempFolder> registry;
    if (!module.empty() && !registerModule(module, registry))
        return 3;

    if (child || replay >= 0) {
        if (replay < 0)
            return usage();
        episode.seed = campaign.seed;
        episode.episode = replay;
        episode.plan.steps = campaign.steps;
        episode.plan.maxSide = campaign.maxSide;
        for (size_t at = 0; at < campaign.exclude.size();) {
            size_t comma = campaign.exclude.find(',', at);
            if (comma == std::string::npos)
                comma = campaign.exclude.size();
            if (comma > at)
                episode.plan.exclude.push_back(campaign.exclude.substr(at, comma - at));
            at = comma + 1;
        }
        episode.stepLimitSeconds = campaign.stepLimitSeconds;
        return runEpisode(episode, argc, argv);
    }
    campaign.self = selfPath();
    campaign.module = module;
    if (campaign.self.empty())
        return 3;
    std::printf("dispatch fuzzing: seed %llu, %d step(s) an episode, %g s a step at most%s\n",
        static_cast<unsigned long long>(campaign.seed), campaign.steps, campaign.stepLimitSeconds,
        campaign.exclude.empty() ? "" : (", leaving out " + campaign.exclude).c_str());
    std::fflush(stdout);
    return runCampaign(campaign);
}
