# The tag reader's read: every tag of a file in the PHP form of the command-line program's read.
# (The tag reader is one program joined from its parts; see tag-reader.pl.)

# A text in PHP form: numbers bare unless `$quote`, strings quoted with PHP's escapes.
sub phpText {
    my ($text, $quote) = @_;
    return $text if not $quote and $text =~ /^-?(\d|[1-9]\d{1,14})(\.\d{1,16})?(e[-+]?\d{1,3})?$/i;
    # Most texts need no escape.
    return '"' . $text . '"' unless $text =~ /[\0-\x1f"\\\$]/;
    $text =~ s/(["\t\n\r\\])/\\$escape{$1}/sg;
    $text =~ s/\0+$//;
    $text =~ s/\$/\\\$/sg;
    $text =~ s/([\0-\x1f])/sprintf("\\x%.2X", ord $1)/sge;
    return '"' . $text . '"';
}

# A value in PHP form: lists and structures as nested arrays, fields in their own order.
sub phpValue {
    my ($value, $indent) = @_;
    my $type = ref $value;
    return phpText($value) unless $type;
    if ($type eq 'ARRAY') {
        return 'Array(' . join(',', map { phpValue($_, $indent) } @$value) . ')';
    }
    if ($type eq 'HASH') {
        my @keys = $$value{_ordered_keys_} ? @{$$value{_ordered_keys_}} : sort keys %$value;
        my $inner = "$indent  ";
        my $text = 'Array(';
        my $first = 1;
        for my $key (@keys) {
            $text .= ',' unless $first;
            $first = 0;
            $text .= "\n$inner" . phpText($key, 1) . ' => ' . phpValue($$value{$key}, $inner);
        }
        return $text . "\n$indent)";
    }
    return '"<err>"';
}

# Binary values become the "(Binary data N bytes, ...)" text; undef when one cannot be shown.
sub binaryAsText {
    my $value = shift;
    my $type = ref $value;
    if ($type eq 'HASH') {
        for my $key (keys %$value) {
            next unless ref $$value{$key};
            $$value{$key} = binaryAsText($$value{$key});
            return undef unless defined $$value{$key};
        }
    } elsif ($type eq 'ARRAY') {
        for my $item (@$value) {
            next unless ref $item;
            $item = binaryAsText($item);
            return undef unless defined $item;
        }
    } elsif ($type eq 'SCALAR') {
        return $$value =~ /^Binary data \d+ bytes$/ ? "($$value, use -b option to extract)"
                                                   : '(Binary data ' . length($$value) . ' bytes, use -b option to extract)';
    }
    return $value;
}

# Whether the numeric value says nothing the printed one does not.
sub sameValue {
    my ($a, $b) = @_;
    return 1 if $a eq $b or ref $a eq 'SCALAR';
    if (ref $a eq 'HASH' and ref $b eq 'HASH') {
        return 0 if scalar(keys %$a) != scalar(keys %$b);
        for my $key (keys %$a) {
            return 0 unless sameValue($$a{$key}, $$b{$key});
        }
        return 1;
    }
    return 0 if ref $a ne 'ARRAY' or ref $b ne 'ARRAY' or @$a != @$b;
    for my $i (0 .. $#$a) {
        return 0 unless sameValue($$a[$i], $$b[$i]);
    }
    return 1;
}

# The library compiles a conversion given as Perl text again at every value it converts; here
# each such text is compiled once, and the tag's information keeps the code. A text that reaches
# for the library's own arguments keeps its text, as do the conversions of structures.
my %compiledText;   # conversion text => code, or '' where it keeps its text
sub compiledConversion {
    my ($text, $ofComposite) = @_;
    my $key = ($ofComposite ? 'Composite ' : 'Tag ') . $text;
    unless (exists $compiledText{$key}) {
        my $code;
        unless ($text =~ /\@_|\$#?_\s*\[|\$#_|\b(?:shift|pop|caller|wantarray|goto)\b|&\$?\w+(?:::\w+)*\s*;/) {
            local $SIG{__WARN__} = sub {};
            $code = compiledConversionText($text, $ofComposite);
        }
        $compiledText{$key} = ref $code eq 'CODE' ? $code : '';
    }
    return $compiledText{$key};
}

# The conversions of `types` that the tag's information holds as text, compiled where they can be.
sub compileConversions {
    my ($tagInfo, @types) = @_;
    return if $$tagInfo{Struct} or $$tagInfo{SubDirectory};
    my $table = $$tagInfo{Table};
    my $composite = $$tagInfo{Require} || $$tagInfo{Desire} || $$tagInfo{IsComposite}
        || (ref $table eq 'HASH' and ref $$table{GROUPS} eq 'HASH' and ($$table{GROUPS}{0} // '') eq 'Composite');
    for my $type (@types) {
        my $text = $$tagInfo{$type};
        next if not defined $text or ref $text;
        # Without a value conversion, a Composite tag's print conversion is handed its tags' values.
        next if $composite and $type eq 'PrintConv' and not defined $$tagInfo{ValueConv};
        my $code = compiledConversion($text, $composite && $type eq 'ValueConv');
        $$tagInfo{$type} = $code if $code;
    }
}

# Raw conversions run while the library reads a file, also for tags they then drop: those of
# every tag of each table the library has loaded are compiled, each table once.
my $tablesLookedAt = 0;
sub compileRawConversions {
    my $order = \@Image::ExifTool::tableOrder;
    while ($tablesLookedAt < @$order) {
        my $table = $Image::ExifTool::allTables{$$order[$tablesLookedAt++]};
        next unless ref $table eq 'HASH';
        for my $id (keys %$table) {
            next if $Image::ExifTool::specialTags{$id};
            my $entry = $$table{$id};
            for my $tagInfo (ref $entry eq 'ARRAY' ? @$entry : $entry) {
                compileConversions($tagInfo, 'RawConv')
                    if ref $tagInfo eq 'HASH' and defined $$tagInfo{RawConv} and not ref $$tagInfo{RawConv};
            }
        }
    }
}

# Tag information whose conversions were looked at after a read. The library makes some tags'
# information anew for each file that has them: an entry goes with the information it names, so
# that neither piles up over thousands of files nor is taken for a later one at the same address.
use Hash::Util::FieldHash ();
Hash::Util::FieldHash::fieldhash(my %lookedAt);

# One file's record, or undef with its error on standard error. `file` may be the data itself (a
# scalar reference), named `name`; with `asked`, only those tags are read, and a file holding
# none of them gives a record without tags rather than an error. With `found`, the data is not
# read: that code adds the tags (FoundTag) as a read of the data would find them.
sub fileRecord {
    my ($file, $failed, $name, $asked, $found) = @_;
    $name = $file unless defined $name;
    unless (ref $file eq 'SCALAR' or (length $file and $et->Exists($file))) {
        print STDERR "Error: File not found - $file\n";
        $$failed = 1;
        return undef;
    }
    my @asked = $asked ? @$asked : ('All', 'FilePath');
    # As ImageInfo, with each value converted once for both its forms: the library keeps the
    # pair, and the printed and numeric values asked for below come from it. Warnings that the
    # conversions raise are dropped, as the library drops those raised while it gathers values.
    $$et{FILENAME} = $$et{RAF} = undef;
    $et->ParseArguments($file, \@asked);
    if ($found) {
        $et->Init();
        $found->($et);
    } else {
        $et->ExtractInfo(undef);
    }
    my %extracted = map { $_ => 1 } keys %{$$et{VALUE}};
    compileRawConversions();
    my $tagInfos = $$et{TAG_INFO};
    for my $tag (keys %extracted) {
        my $tagInfo = $$tagInfos{$tag};
        next unless ref $tagInfo eq 'HASH';
        my ($value, $print, $raw) = @$tagInfo{'ValueConv', 'PrintConv', 'RawConv'};
        compileConversions($tagInfo, 'ValueConv', 'PrintConv', 'RawConv')
            if (defined $value && !ref $value || defined $print && !ref $print || defined $raw && !ref $raw)
            and not $lookedAt{$tagInfo}++;
    }
    $et->GetValue($_, 'Both') for keys %extracted;
    for (keys %{$$et{VALUE}}) {
        delete $$et{VALUE}{$_} unless $extracted{$_};
    }
    # As GetInfo, which would ask the library once more for each value: the tags found, in the
    # order asked for, each with the printed value of the pair kept above.
    my ($tags) = $et->SetFoundTags();
    my (@found, %info);
    for my $tag (@$tags) {
        my $both = $$et{BOTH}{$tag};
        my $value = $both ? $$both[1] : $et->GetValue($tag, 'PrintConv');
        next unless defined $value;
        push @found, $tag;
        $info{$tag} = $value;
    }
    return "Array(\n  \"SourceFile\" => " . phpText($name) . "\n)" if $asked and not @found;
    unless (@found) {
        my $error = $et->GetValue('Error');
        print STDERR 'Error: ' . (defined $error ? $error : 'Unknown file type') . " - $file\n";
        $$failed = 1;
        return undef;
    }
    $$failed = 1 if $et->GetValue('Error');
    my $text = "Array(\n  \"SourceFile\" => " . phpText(ref $file ? $name : $et->ConvertFileName($file));
    my ($extras, $both) = @$et{'TAG_EXTRA', 'BOTH'};
    # Descriptions as GetDescription gives them, taken from the tag's information where it has
    # one and no other language is asked for.
    my $ownDescriptions = !$$et{CUR_LANG};
    my %seen;
    for my $tag (@found) {
        my $value = $info{$tag};
        $value = binaryAsText($value) if ref $value;
        next unless defined $value;
        my $tagInfo = $$tagInfos{$tag};
        # Groups of families 1 and 4 ("Track1:Copy2"), as GetGroup($tag, '1:4') gives them, for less.
        # The copy number sets apart the tags that share a name and group, so none hides another.
        my $group;
        if ($tagInfo and $$tagInfo{GotGroups}) {
            $group = $$tagInfo{Groups}{1};
            my $extra = $$extras{$tag};
            if ($extra and $$extra{G1}) {
                $group = $$extra{G1} =~ /^\+(.*)/ ? "$group$1" : $$extra{G1};
            }
            $group = '' unless $group;
        } else {
            $group = $et->GetGroup($tag, 1) // '';
        }
        my $name = $tag;
        my $space = index $tag, ' ';
        if ($space >= 0) {
            $name = substr $tag, 0, $space;
            if ($tag =~ /\((\d+)\)$/ and $group ne "Copy$1") {
                $group = $group eq '' || $group eq 'Main' ? "Copy$1" : "$group:Copy$1";
            }
        }
        $group = 'Unknown' unless $group;
        my $key = "$group:$name";
        next if $seen{$key};
        $seen{$key} = 1;
        # GetValue($tag, 'ValueConv'), taken from the pair the library kept when it converted the value.
        my $pair = $$both{$tag};
        my $numeric = !$pair ? $et->GetValue($tag, 'ValueConv') : defined $$pair[0] ? $$pair[0] : $$pair[1];
        my $description = $ownDescriptions && $tagInfo && $$tagInfo{Description} || $et->GetDescription($tag);
        # The fields of each tag in their sorted order: desc, num, val.
        $text .= ",\n  \"$key\" => Array(\n    \"desc\" => " . phpText($description);
        $text .= ",\n    \"num\" => " . (ref $numeric ? phpValue($numeric, '    ') : phpText($numeric))
            if defined $numeric and (ref $numeric || ref $value ? not sameValue($numeric, $value) : $numeric ne $value);
        $text .= ",\n    \"val\" => " . (ref $value ? phpValue($value, '    ') : phpText($value)) . "\n  )";
    }
    return $text . "\n)";
}

# The API options and files of a read (its arguments less the -echo4 ones), or none when the
# arguments are not those of a read.
sub readOfArguments {
    my @arguments = @_;
    return () if @arguments < @readStart + @readEnd;
    for my $expected (@readStart) {
        return () unless shift(@arguments) eq $expected;
    }
    my @options;
    while (@arguments >= 2 and lc $arguments[0] eq '-api') {
        push @options, $arguments[1];
        splice @arguments, 0, 2;
    }
    for my $expected (@readEnd) {
        return () unless @arguments and shift(@arguments) eq $expected;
    }
    return (\@options, @arguments);
}

# Sets the API options as `-api OPT[[^]=[VAL]]` does, and answers what undoes them.
sub setApiOptions {
    my @undo;
    for my $option (@_) {
        my $name = $option;
        my $value = ($name =~ s/=(.*)//s) ? $1 : 1;
        $value = undef unless $name =~ s/\^$// or length $value;
        unshift @undo, [$name, $et->Options($name)];
        $et->Options($name => $value);
    }
    return @undo;
}
