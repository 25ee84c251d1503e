/*
 * Walks the arguments once, pairing each known name with its value, and stops at the first
 * problem. Options gathered before a problem stay in the result, so the caller must look at
 * problem first.
 */
#include "platform/command_options.h"

namespace platform {

SplitOptions SplitCommandOptions(const std::vector<std::string>& args,
                                 const std::function<bool(const std::string&)>& known) {
    SplitOptions split;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i];
        std::string value;
        bool has_value = false;
        if (name.rfind("--", 0) == 0) {
            // Splits at the first equals sign: --a=b=c gives the value b=c, and --a= gives an
            // empty value that still counts as given.
            if (const auto equals = name.find('='); equals != std::string::npos) {
                value = name.substr(equals + 1);
                name.resize(equals);
                has_value = true;
            }
        }
        if (!known(name)) {
            split.problem = "unknown argument '" + args[i] + "'";
            return split;
        }
        if (!has_value) {
            if (i + 1 == args.size()) {
                split.problem = name + " needs a value";
                return split;
            }
            // The next argument is taken as the value even when it begins with --, and the loop
            // then skips it.
            value = args[++i];
        }
        for (const CommandOption& seen : split.options) {
            if (seen.name == name) {
                split.problem = name + " is given twice";
                return split;
            }
        }
        split.options.push_back(CommandOption{std::move(name), std::move(value)});
    }
    return split;
}

}  // namespace platform
