#pragma once
// The folder a station file goes into, made sure of before the file is first written there.
#include <string>

namespace ravo {

class Files;
class Prompter;

// Everything up to and including the last "\" or "/" of a program path text ("" when none).
std::string FolderOf(const std::string& path);

// When the folder is missing the analyst is asked whether to create it (with any missing folders
// above it). True when the folder exists afterwards; false when the analyst went on without it.
bool EnsureFolder(Files& files, Prompter& prompter, const std::string& folder);

}  // namespace ravo
