#include "io/table_file.h"

#include <cctype>
#include <cstdio>
#include <iostream>

#include "io/numtext.h"

int check_table_file(const char* path)
{
    std::FILE* in = std::fopen(path, "rb");
    if (in == nullptr)
        return 0;
    char block[4096];
    std::size_t total = 0;
    std::size_t length = 0;  // of the token being read, 0 between tokens
    int ordinal = 0;
    std::string token;       // its first characters, for the message
    int result = 0;
    for (std::size_t n; result == 0 && (n = std::fread(block, 1, sizeof block, in)) > 0;) {
        for (std::size_t i = 0; i < n && result == 0; ++i) {
            if (++total > kTableFileMax) {
                std::cout << "ERROR: in file " << path << ": the file is larger than 1 MiB ("
                          << kTableFileMax << " bytes), the limit of a table file." << std::endl;
                result = 1;
                break;
            }
            const char c = block[i];
            if (std::isspace(static_cast<unsigned char>(c))) {
                length = 0;
                continue;
            }
            if (length == 0) {
                ++ordinal;
                token.clear();
            }
            if (token.size() < kTableTokenShown)
                token.push_back(c);
            if (++length > kTableTokenMax) {
                std::cout << "ERROR: in file " << path << ": token " << ordinal << " ('"
                          << shown_table_token(token) << "') is longer than " << kTableTokenMax
                          << " characters, the limit of a table token." << std::endl;
                result = 1;
            }
        }
    }
    std::fclose(in);
    return result;
}

std::string shown_table_token(const std::string& token)
{
    return numtext_shown(token.substr(0, kTableTokenShown));
}
