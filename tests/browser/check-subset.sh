#!/usr/bin/env bash
# Fails when the game or engine sources leave the C++20 the planned browser build has
# (emscripten's libc++ 13): names it lacks, and <coroutine> included anywhere but the one
# header that falls back to <experimental/coroutine>. Comments are not read.
# Usage: check-subset.sh [PROJECT_DIR]
set -u
cd "${1:-.}" || exit 2
wrapper=engine/core/Routine.h
mapfile -t files < <(find engine core data fighters enemies screens shop achievements scenes \
    \( -name '*.cpp' -o -name '*.h' \) 2>/dev/null | sort)
[[ ${#files[@]} -gt 0 ]] || { echo "no sources found under $(pwd)"; exit 2; }
perl -e '
    my ($wrapper, @files) = @ARGV;
    my @banned = (
        [qr/\bstd::ranges\b|#\s*include\s*<ranges>/, "std::ranges"],
        [qr/\bstd::views\b/, "std::views"],
        [qr/\bstd::bit_cast\b/, "std::bit_cast"],
        [qr/#\s*include\s*<source_location>|\bstd::source_location\b/, "<source_location>"],
        [qr/\bstd::jthread\b/, "std::jthread"],
        [qr/\bstd::v?format(_to)?\b|#\s*include\s*<format>/, "std::format"],
        [qr/\bmake_shared\s*<[^;]*\[\s*\]\s*>/, "make_shared<T[]>"],
    );
    my $found = 0;
    for my $file (@files) {
        open(my $in, "<", $file) or die "$file: $!\n";
        while (my $line = <$in>) {
            $line =~ s{//.*}{};
            my @hits = map { "$_->[1]: not in the browser build\x27s library" } grep { $line =~ $_->[0] } @banned;
            push @hits, "<coroutine> included outside $wrapper, which falls back to <experimental/coroutine>"
                if $file ne $wrapper && $line =~ /#\s*include\s*<(experimental\/)?coroutine>/;
            for my $hit (@hits) {
                print "$file:$.: $hit\n";
                $found = 1;
            }
        }
    }
    exit $found;
' "$wrapper" "${files[@]}"
