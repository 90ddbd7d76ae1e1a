#include "core/command_query.h"

#include "base/text.h"
#include "engine/scene/application.h"
#include "engine/scene/logger.h"

namespace veltrane {

void CommandQuery::parse() {
    for (const std::string& argument : Application::arguments) {
        Logger::Info("arg:" + argument);
        const size_t mark = argument.find('?');
        const std::string query = mark == std::string::npos ? argument : argument.substr(mark + 1);
        for (const std::string& piece : Split(query, '&')) {
            const size_t equals = piece.find('=');
            if (equals == 0 || equals == std::string::npos) continue;
            keyvalues[piece.substr(0, equals)] = piece.substr(equals + 1);
        }
    }
}

std::string CommandQuery::getValue(const std::string& key) {
    const auto found = keyvalues.find(key);
    return found == keyvalues.end() ? "" : found->second;
}

}  // namespace veltrane
