% Snapshots (TEMPSAVE) written as MAT-files and loaded back, the MAT-file
% layer, text conversion, and display through MATLAB functions, which the
% stubs in stubs/ stand in for. The snapshot folder is read from
% MEX_SNAPSHOT_FOLDER when the gateway is loaded, so each block that sets it
% reloads the gateway.

%!shared util, iface, stubs
%! util = 'include/mex_util.cpp';
%! iface = 'include/MatlabInterface.cpp';
%! % tests/octave/stubs, beside the shared tools on the path
%! stubs = fullfile (fileparts (file_in_loadpath ('assert_mex_error.m')), '..', 'stubs');

%!function folder = use_folder (folder)
%!  % Points the snapshots at folder ('' for the built-in prefix): a new, empty
%!  % temporary folder unless one is given. Returns it.
%!  if (nargin < 1)
%!    folder = tempname ();
%!    mkdir (folder);
%!  end
%!  if (isempty (folder))
%!    unsetenv ('MEX_SNAPSHOT_FOLDER');
%!  else
%!    setenv ('MEX_SNAPSHOT_FOLDER', folder);
%!  end
%!  clear mex_test_gateway
%!endfunction

%!function remove_folder (folder)
%!  confirm_recursive_rmdir (false, 'local');
%!  rmdir (folder, 's');
%!endfunction

%!function names = files_in (folder)
%!  d = dir (folder);
%!  names = sort ({d(! [d.isdir]).name});
%!endfunction

%!test
%! % the prefix: the setting's folder with a separator at its end, else the
%! % built-in one
%! use_folder ('');
%! assert (mex_test_gateway ('snapshot_prefix'), 'C:\usrdir\temp\trash\');
%! use_folder ('/some/folder');
%! assert (mex_test_gateway ('snapshot_prefix'), '/some/folder/');
%! use_folder ('/some/folder/');
%! assert (mex_test_gateway ('snapshot_prefix'), '/some/folder/');

%!test
%! % every class a snapshot holds loads back as the same variable
%! d = use_folder ();
%! unwind_protect
%!   rand ('state', 5);
%!   values = {
%!     magic(4), rand(2,3,4), [1+2i 3], zeros(0,3), zeros(3,0,2), single([1 2; 3 4]), ...
%!     int8(-3:3), uint8(255), int16([]), uint16(7), int32(-5), uint32(9), int64(-2^62), ...
%!     uint64(2^60), true(2,3), 'hello', ['ab'; 'cd'], '', sparse([1 0 2; 0 0 3]), ...
%!     sparse([1i 0; 0 2]), sparse(3,4), {1, 'a'; {2}, struct('p', 1)}, {}, ...
%!     struct('a', {1, 'x'}, 'b', {[], {}}), struct(), struct('a', {})
%!   };
%!   for k = 1:numel (values)
%!     V = values{k};
%!     out = evalc ('mex_test_gateway (''TEMPSAVE'', V, ''V'');');
%!     assert (out, sprintf ("saved file %s/V.mat\n", d));
%!     got = load (fullfile (d, 'V.mat'));
%!     assert (fieldnames (got), {'V'});
%!     assert (isequal (got.V, V) && strcmp (class (got.V), class (V)) && isequal (size (got.V), size (V)) ...
%!             && issparse (got.V) == issparse (V), 'value %d', k);
%!   end
%!   % Octave's load reads a sparse logical array as sparse double
%!   mex_test_gateway ('TEMPSAVE', sparse (logical ([1 0; 1 1])), 'L');
%!   got = load (fullfile (d, 'L.mat'));
%!   assert (issparse (got.L) && isequal (got.L, sparse ([1 0; 1 1])));
%! unwind_protect_cleanup
%!   remove_folder (d);
%! end_unwind_protect

%!test
%! % the sized forms reshape the caller's array before writing it; the vector
%! % forms save a double array of the given shape
%! d = use_folder ();
%! unwind_protect
%!   A = mex_test_gateway ('TEMPSAVE', (1:6)', 'W', 2, 3);
%!   assert (A, [1 3 5; 2 4 6]);
%!   assert (load (fullfile (d, 'W.mat')).W, [1 3 5; 2 4 6]);
%!   A = mex_test_gateway ('TEMPSAVE', int32 (1:6), 'W', 1, 2, 3);
%!   assert (A, reshape (int32 (1:6), 1, 2, 3));
%!   assert (load (fullfile (d, 'W.mat')).W, reshape (int32 (1:6), 1, 2, 3));
%!   mex_test_gateway ('TEMPSAVE_vector', [1 2 3 4 5 6], 'v', 3, 2);
%!   assert (load (fullfile (d, 'v.mat')).v, [1 4; 2 5; 3 6]);
%!   mex_test_gateway ('TEMPSAVE_vector', [-1 2], 'v', 1, 1, 2);
%!   assert (load (fullfile (d, 'v.mat')).v, reshape ([-1 2], 1, 1, 2));
%!   % a count that does not match writes nothing
%!   % {arguments, condition}
%!   cases = {
%!     {'TEMPSAVE', 1:5, 'B', 2, 3},           'mxGetNumberOfElements(A)==m*n'
%!     {'TEMPSAVE', 1:5, 'B', 1, 2, 3},        'mxGetNumberOfElements(A)==m*n*k'
%!     {'TEMPSAVE_vector', 1:5, 'B', 2, 3},    'mxGetNumberOfElements(A)==m*n'
%!     {'TEMPSAVE_vector', 1:5, 'B', 1, 2, 3}, 'mxGetNumberOfElements(A)==m*n*k'
%!   };
%!   for k = 1:rows (cases)
%!     args = cases{k,1};
%!     assert_mex_error (@() mex_test_gateway (args{:}), cases{k,2}, util, sprintf ('case %d', k));
%!   end
%!   assert (files_in (d), {'W.mat', 'v.mat'});
%! unwind_protect_cleanup
%!   remove_folder (d);
%! end_unwind_protect

%!test
%! % the name is a variable name, and so a file name that cannot lead out of
%! % the folder
%! d = use_folder ();
%! unwind_protect
%!   inner = fullfile (d, 'inner');
%!   mkdir (inner);
%!   use_folder (inner);
%!   bad = {'../x', 'a/b', '', '1a', '_a', 'a-b', 'a b', 'a.mat', repmat('a', 1, 64), "\xc3\xa9"};
%!   for k = 1:numel (bad)
%!     assert_mex_error (@() mex_test_gateway ('TEMPSAVE', 1, bad{k}), 'isVarName(name)', util, bad{k});
%!   end
%!   assert (isempty (files_in (d)) && isempty (files_in (inner)));
%!   long = repmat ('a', 1, 63);
%!   mex_test_gateway ('TEMPSAVE', 2, long);
%!   mex_test_gateway ('TEMPSAVE', 3, 'A_1');
%!   assert (files_in (inner), sort ({[long '.mat'], 'A_1.mat'}));
%!   assert (load (fullfile (inner, [long '.mat'])).(long), 2);
%! unwind_protect_cleanup
%!   remove_folder (d);
%! end_unwind_protect

%!test
%! % a file that cannot be made or written is the assertion error; a close
%! % that loses what was written is reported, not raised
%! use_folder (fullfile (tempname (), 'missing'));
%! assert_mex_error (@() mex_test_gateway ('TEMPSAVE', 1, 'W'), '0', iface, 'no folder');
%! d = use_folder ();
%! unwind_protect
%!   assert_mex_error (@() mex_test_gateway ('TEMPSAVE', {1, @sin}, 'W'), '0', iface, 'function handle');
%!   if (exist ('/dev/full', 'file'))
%!     % every write to /dev/full fails: the disk is full
%!     symlink ('/dev/full', fullfile (d, 'full.mat'));
%!     out = evalc ('mex_test_gateway (''TEMPSAVE'', magic (3), ''full'');');
%!     assert (out, sprintf ("Error closing file %s/full.mat\n", d));
%!   end
%! unwind_protect_cleanup
%!   remove_folder (d);
%! end_unwind_protect

%!test
%! % with the built-in prefix, the path is used as it stands: here a file
%! % whose name holds backslashes, in the current folder
%! d = use_folder ();
%! old = cd (d);
%! unwind_protect
%!   use_folder ('');
%!   out = evalc ('mex_test_gateway (''TEMPSAVE'', magic (3), ''W'');');
%!   assert (out, "saved file C:\\usrdir\\temp\\trash\\W.mat\n");
%!   assert (files_in (d), {'C:\usrdir\temp\trash\W.mat'});
%!   assert (load ('C:\usrdir\temp\trash\W.mat').W, magic (3));
%! unwind_protect_cleanup
%!   cd (old);
%!   remove_folder (d);
%! end_unwind_protect

%!test
%! % the MAT-file layer: only mode "w" opens; {path, mode, name, A, results}
%! d = tempname ();
%! mkdir (d);
%! unwind_protect
%!   f = fullfile (d, 'm.mat');
%!   for mode = {'r', 'u', 'w7.3', 'wz', ''}
%!     assert_same (mex_test_gateway ('mat_file', f, mode{1}, 'x', 1), [0; -1; -1], mode{1});
%!   end
%!   assert (! exist (f, 'file'));
%!   assert (mex_test_gateway ('mat_file', f, 'w', 'x', 1), [1; 0; 0]);
%!   assert (load (f).x, 1);
%!   assert (mex_test_gateway ('mat_file', f, 'w', 'y', @sin), [1; 1; 0]);
%!   % a class the format cannot hold leaves the file with its header alone
%!   assert (dir (f).bytes, 128);
%! unwind_protect_cleanup
%!   remove_folder (d);
%! end_unwind_protect

%!test
%! % toStr and int2string: the default output-stream text; {kind, x, text}
%! cases = {
%!   'double',     0.1,          '0.1'
%!   'double',     1e10,         '1e+10'
%!   'double',     1/3,          '0.333333'
%!   'double',     123456789,    '1.23457e+08'
%!   'double',     123456,       '123456'
%!   'double',     1e-5,         '1e-05'
%!   'double',     -0.5,         '-0.5'
%!   'double',     Inf,          'inf'
%!   'int',        -7,           '-7'
%!   'int',        0,            '0'
%!   'long',       2^40,         '1099511627776'
%!   'int2string', -2^31,        '-2147483648'
%!   'int2string', 42,           '42'
%! };
%! for k = 1:rows (cases)
%!   assert_same (mex_test_gateway ('toStr', cases{k,1:2}), cases{k,3}, sprintf ('case %d', k));
%! end

%!test
%! % display helpers: {arguments, calls made as {name, arguments}}
%! global stub_calls
%! state = warning ('off', 'Octave:shadowed-function');
%! addpath (stubs);
%! unwind_protect
%!   cases = {
%!     {'double', 1:6, 2, 3},         {'disp', {[1 3 5; 2 4 6]}}
%!     {'int', [1.7 -2 3 4], 2, 2},   {'disp', {[1 3; -2 4]}}
%!     {'imagesc', 1:6, 3, 2},        {'figure2', {}; 'imagesc', {[1 4; 2 5; 3 6]}}
%!     {'showImages', 1:12, 2, 3, 2}, {'figure2', {}; 'showImages', {reshape(1:12, 2, 3, 2)}}
%!     {'double', [], 0, 0},          {'disp', {zeros(0, 0)}}
%!   };
%!   for k = 1:rows (cases)
%!     stub_calls = cell (0, 2);
%!     args = cases{k,1};
%!     mex_test_gateway ('display', args{:});
%!     calls = stub_calls;
%!     assert_same (calls, cases{k,2}, args{1});
%!   end
%! unwind_protect_cleanup
%!   rmpath (stubs);
%!   warning (state);
%!   clear -global stub_calls
%! end_unwind_protect
