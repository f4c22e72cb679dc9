// Placeholder unit so that the shared library always has a source of its own.
