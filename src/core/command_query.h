#pragma once

#include <map>
#include <string>

namespace veltrane {

// The values that a launcher passes on the command line as a query: "[anything?]key=value&key=value".
class CommandQuery {
public:
    // Logs and reads Application::arguments. The last value of a key holds.
    static void parse();
    // Empty for a key that was not given.
    static std::string getValue(const std::string& key);
    // Forgets what the parses so far have read. The client reads one command line for its life; test
    // programs read many.
    static void Clear() { keyvalues.clear(); }

private:
    static inline std::map<std::string, std::string> keyvalues;
};

}  // namespace veltrane
