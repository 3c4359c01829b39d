function [out, folder] = run_readme_example (readme)
  % [OUT, FOLDER] = run_readme_example (README): runs the README's example
  % (readme_example) as printed, in a workspace of its own and in a new
  % temporary FOLDER (the caller removes it), checks that it prints what the
  % README says and writes its picture, and returns what it printed.
  [code, expected] = readme_example (readme);
  folder = tempname ();
  mkdir (folder);
  here = pwd ();
  back = onCleanup (@() cd (here));
  cd (folder);
  out = evalc (code);
  if (! strcmp (strtrim (out), expected))
    error ('run_readme_example: the example printed "%s", the README says "%s"', strtrim (out), expected);
  end
  info = dir (fullfile (folder, 'matching.png'));
  if (numel (info) != 1 || info.bytes == 0)
    error ('run_readme_example: the example wrote no matching.png');
  end
end
