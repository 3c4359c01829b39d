function t = sweep_mex_next_selected ()
  % p = mex_next_selected (flags, order, s)
  f = logical ([0 1 0 1]);
  up = int32 (1:4);
  t.inputs = {'flags', 'order', 's'};
  t.forms = {{f, up, 1}
             {int8([0 -1 0]), int32([3 1 2]), 2}};
  t.outputs = 1;
  t.extra = {
    'no set flag to the end',        {f, int32([1 3]), 1}
    's one past the end',            {f, up, 5}
    's 2^31 - 1',                    {f, up, 2^31 - 1}
    's 2^31',                        {f, up, 2^31}
    's 0',                           {f, up, 0}
    's 0.9',                         {f, up, 0.9}
    's NaN',                         {f, up, NaN}
    's -Inf',                        {f, up, -Inf}
    's empty',                       {f, up, []}
    'order value 0 on the scan',     {f, int32([1 0 2]), 1}
    'order value one past flags',    {f, int32([1 5 2]), 1}
    'order value -2^31',             {f, int32([3 -2^31 2]), 2}
    'order value intmax',            {f, int32([1 2^31-1]), 1}
    'order empty',                   {f, int32([]), 1}
    'flags empty',                   {false(1, 0), int32(1), 1}
    'flags and order empty',         {false(1, 0), int32([]), 1}
    'flags 3-D',                     {reshape([f f], 2, 2, 2), int32([1 8]), 1}
    'flags uint8 255',               {uint8([0 255]), int32([1 2]), 1}
    'flags sparse logical',          {sparse(f), up, 1}
    'flags double',                  {double(f), up, 1}
    'order double',                  {f, double(up), 1}
    'order uint32',                  {f, uint32(up), 1}
  };
end
