// Stands in for the sources of a target that has none of its own.
