#!/usr/bin/env python3
"""Fails when a C++ file includes a folder its folder may not reach, or a folder of C++ files
is missing from the order (see order.txt)."""
import argparse
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^">]+)[">]')
SOURCES = ('.cpp', '.h', '.hpp', '.inl')


def read_order(path):
    """Maps each ordered folder to its rank, 0 for the lowest line; also the unchecked folders."""
    ranks, unchecked = {}, set()
    with open(path, encoding='utf-8') as lines:
        tiers = [line.split('#', 1)[0].split() for line in lines]
    for tier in tiers:
        if tier and tier[0] == 'unchecked:':
            unchecked.update(tier[1:])
    ordered = [tier for tier in tiers if tier and tier[0] != 'unchecked:']
    for rank, folders in enumerate(ordered):
        for folder in folders:
            ranks[folder] = rank
    return ranks, unchecked


def unlisted_folders(root, ranks, unchecked):
    """Top folders holding C++ files that the order neither ranks nor leaves out; build trees aside."""
    for folder in sorted(os.listdir(root)):
        if folder in ranks or folder in unchecked or folder.startswith(('.', 'build')):
            continue
        if not os.path.isdir(os.path.join(root, folder)):
            continue
        for _, _, files in os.walk(os.path.join(root, folder)):
            if any(f.endswith(SOURCES) for f in files):
                yield f'{folder}/ holds C++ files but is on no line of the order'
                break


def included_folder(root, source, delimiter, target):
    """The top folder an include names; a quoted name is first looked for beside the file."""
    if delimiter == '"':
        beside = os.path.normpath(os.path.join(os.path.dirname(source), target))
        if os.path.exists(os.path.join(root, beside)):
            return beside.split(os.sep)[0]
    return os.path.normpath(target).split(os.sep)[0]


def wrong_arrows(root, ranks):
    """Yields 'file:line: folder includes folder' for every include against the order."""
    for folder in sorted(ranks):
        for directory, subdirs, files in os.walk(os.path.join(root, folder)):
            subdirs.sort()
            for name in sorted(f for f in files if f.endswith(SOURCES)):
                path = os.path.join(directory, name)
                source = os.path.relpath(path, root)
                with open(path, encoding='utf-8', errors='replace') as text:
                    for number, line in enumerate(text, 1):
                        match = INCLUDE.match(line)
                        if not match:
                            continue
                        target = included_folder(root, source, match.group(1), match.group(2))
                        if target != folder and target in ranks and ranks[target] >= ranks[folder]:
                            yield f'{source}:{number}: {folder}/ includes {target}/ ({match.group(2)})'


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument('root', help='the tree to check')
    parser.add_argument('--order', default=os.path.join(here, 'order.txt'))
    args = parser.parse_args()
    ranks, unchecked = read_order(args.order)
    arrows = list(unlisted_folders(args.root, ranks, unchecked)) + list(wrong_arrows(args.root, ranks))
    for arrow in arrows:
        print(arrow)
    if arrows:
        print(f'{len(arrows)} faults against the folder order in {args.order}', file=sys.stderr)
        return 1
    print('includes: every folder includes only its own and lower folders')
    return 0


if __name__ == '__main__':
    sys.exit(main())
